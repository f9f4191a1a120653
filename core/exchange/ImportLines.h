#pragma once
// The lines of a loaded exchange file, indexed from 0, without their line ends.
// A line ends at CR, LF or CR LF; a last line without a line end counts; a NUL
// byte ends the text. The bytes are kept as they are in the file, in one
// buffer, with the start offset of every line beside it (32 bits each: no
// exchange file comes near 4 GB).
#include "core/base/ByteBuffer.h"
#include "core/exchange/ByteScan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class ImportLines {
public:
    ImportLines();  // no lines

    // Takes the file's bytes over and splits them into lines.
    static ImportLines FromBytes(std::string_view bytes);
    static ImportLines FromBytes(ByteBuffer bytes);

    // The same for text that holds no NUL byte (the caller has cut it at the
    // first), handing each line to sink.Line(index, line) as it is split, so
    // that whoever reads the lines in order does so in the same pass.
    template <class Sink>
    static ImportLines FromText(ByteBuffer text, Sink& sink);

    std::size_t Count() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    // The line at index; raises IndexError when there is no such line.
    std::string_view Line(std::size_t index) const {
        if (index >= Count()) RaiseIndexError(index);
        return LineUnchecked(index);
    }

    // The same without the range check, for loops that know their bounds.
    std::string_view LineUnchecked(std::size_t index) const {
        const std::size_t begin = starts_[index];
        std::size_t end = starts_[index + 1];
        const char* const bytes = bytes_.data();
        // A line holds no CR or LF, so what it ends with is its line end.
        if (end > begin && bytes[end - 1] == '\n') --end;
        if (end > begin && bytes[end - 1] == '\r') --end;
        return std::string_view(bytes + begin, end - begin);
    }

    // Asks the processor to fetch lines first to last into its cache at
    // once, for a reader that is about to take them out of order (where the
    // compiler offers no such request, nothing happens).
    void Prefetch(std::size_t first, std::size_t last) const {
#if defined(__GNUC__)
        const char* p = bytes_.data() + starts_[first];
        const char* const end = bytes_.data() + starts_[last + 1];
        for (; p < end; p += kCacheLine) __builtin_prefetch(p);
#else
        (void)first;
        (void)last;
#endif
    }

    // The index of the line that holds byte offset of the text (the last
    // line for an offset at or past the end).
    std::size_t LineAt(std::size_t offset) const;

    // The whole text the lines are cut from.
    std::string_view Text() const { return bytes_.view(); }

private:
    using Offset = std::uint32_t;
    static constexpr std::size_t kCacheLine = 64;
    // Room for the offsets is made at once for lines of this length on
    // average (exchange files' are some 32 bytes): room that is never
    // written costs address space only, never memory, and the offsets are
    // never copied to a larger block however many there are.
    static constexpr std::size_t kBytesPerLineGuess = 12;

    struct NoSink {
        void Line(std::size_t, std::string_view) {}
    };

    template <class Sink>
    void Split(Sink& sink);
    static void RefuseOversizedText(std::size_t size);
    [[noreturn]] static void RaiseIndexError(std::size_t index);

    ByteBuffer bytes_;
    // starts_[i] is where line i begins; starts_[Count()] is the end of the text.
    // A line runs up to the next start less its line end.
    std::vector<Offset> starts_;
};

// Reads the file at path (opened for reading only) into lines; a file that
// cannot be opened raises "Cannot open file %s".
ImportLines LoadImportLines(const std::string& path);

template <class Sink>
ImportLines ImportLines::FromText(ByteBuffer text, Sink& sink) {
    ImportLines lines;
    lines.bytes_ = std::move(text);
    lines.Split(sink);
    return lines;
}

template <class Sink>
void ImportLines::Split(Sink& sink) {
    RefuseOversizedText(bytes_.size());
    const char* const text = bytes_.data();
    const char* const end = text + bytes_.size();
    starts_.clear();
    starts_.reserve(bytes_.size() / kBytesPerLineGuess + 2);
    const char* p = text;
    while (p < end) {
        const char* const lineEnd = p + bytescan::FindLineEnd(p, static_cast<std::size_t>(end - p));
        sink.Line(starts_.size(), std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
        starts_.push_back(static_cast<Offset>(p - text));
        if (lineEnd == end) break;
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
    starts_.push_back(static_cast<Offset>(bytes_.size()));
}
