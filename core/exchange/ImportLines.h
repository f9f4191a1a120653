#pragma once
// The lines of a loaded exchange file, indexed from 0, without their line ends.
// A line ends at CR, LF or CR LF; a last line without a line end counts; a NUL
// byte ends the text. The bytes are kept as they are in the file, in one
// buffer, with the start offset of every line beside it (32 bits each: no
// exchange file comes near 4 GB).
#include "core/base/BlockArray.h"
#include "core/base/ByteBuffer.h"
#include "core/base/OnThreads.h"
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

    // The same on several threads at once: the text is cut at cuts (rising
    // offsets, the first 0 and each other the start of a line) into
    // stretches, and the lines of stretch k go to sinks[k], numbered as in
    // the whole text. Each thread first counts its stretch's lines, so that
    // it then puts their starts straight where they belong.
    template <class Sink>
    static ImportLines FromTextInStretches(ByteBuffer text, const std::vector<std::size_t>& cuts,
                                           std::vector<Sink>& sinks);

    std::size_t Count() const { return starts_.size() == 0 ? 0 : starts_.size() - 1; }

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
    struct NoSink {
        void Line(std::size_t, std::string_view) {}
    };

    // Splits the text, cut at cuts as FromTextInStretches says, handing the
    // lines of stretch k to sinkOf(k).
    template <class SinkOf>
    void SplitInStretches(const std::vector<std::size_t>& cuts, SinkOf&& sinkOf);
    // Calls found(start, line) for every line of the text's bytes begin to
    // end - 1, in order; begin starts a line, and end is the text's end or
    // the start of a line.
    template <class Found>
    void ForEachLineIn(std::size_t begin, std::size_t end, Found&& found) const;
    static void RefuseOversizedText(std::size_t size);
    [[noreturn]] static void RaiseIndexError(std::size_t index);

    ByteBuffer bytes_;
    // starts_[i] is where line i begins; starts_[Count()] is the end of the text.
    // A line runs up to the next start less its line end. The lines are
    // counted before they are split, so that the block is made once, of
    // the size it needs.
    BlockArray<Offset> starts_;
};

// Reads the file at path (opened for reading only) into lines; a file that
// cannot be opened raises "Cannot open file %s".
ImportLines LoadImportLines(const std::string& path);

template <class Sink>
ImportLines ImportLines::FromText(ByteBuffer text, Sink& sink) {
    ImportLines lines;
    lines.bytes_ = std::move(text);
    lines.SplitInStretches({0}, [&sink](int) -> Sink& { return sink; });
    return lines;
}

template <class Sink>
ImportLines ImportLines::FromTextInStretches(ByteBuffer text, const std::vector<std::size_t>& cuts,
                                             std::vector<Sink>& sinks) {
    ImportLines lines;
    lines.bytes_ = std::move(text);
    lines.SplitInStretches(cuts, [&sinks](int k) -> Sink& { return sinks[static_cast<std::size_t>(k)]; });
    return lines;
}

template <class Found>
void ImportLines::ForEachLineIn(std::size_t begin, std::size_t end, Found&& found) const {
    const char* const text = bytes_.data();
    const char* const stop = text + end;
    const char* p = text + begin;
    while (p < stop) {
        const char* const lineEnd = p + bytescan::FindLineEnd(p, static_cast<std::size_t>(stop - p));
        found(static_cast<Offset>(p - text), std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
        if (lineEnd == stop) break;
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < stop && *p == '\n') ++p;
    }
}

template <class SinkOf>
void ImportLines::SplitInStretches(const std::vector<std::size_t>& cuts, SinkOf&& sinkOf) {
    RefuseOversizedText(bytes_.size());
    const int stretches = static_cast<int>(cuts.size());
    const auto stretchEnd = [&](int k) {
        return k + 1 < stretches ? cuts[static_cast<std::size_t>(k + 1)] : bytes_.size();
    };
    std::vector<std::size_t> firstLine(cuts.size() + 1, 0);
    RunEachOnThreads(stretches, [&](int k) {
        const std::size_t begin = cuts[static_cast<std::size_t>(k)];
        firstLine[static_cast<std::size_t>(k) + 1] = bytescan::CountLines(bytes_.data() + begin, stretchEnd(k) - begin);
    });
    for (std::size_t k = 1; k < firstLine.size(); ++k) firstLine[k] += firstLine[k - 1];
    starts_ = BlockArray<Offset>(firstLine.back() + 1);
    RunEachOnThreads(stretches, [&](int k) {
        std::size_t index = firstLine[static_cast<std::size_t>(k)];
        auto& sink = sinkOf(k);
        ForEachLineIn(cuts[static_cast<std::size_t>(k)], stretchEnd(k), [&](Offset start, std::string_view line) {
            sink.Line(index, line);
            starts_[index++] = start;
        });
    });
    starts_[firstLine.back()] = static_cast<Offset>(bytes_.size());
}
