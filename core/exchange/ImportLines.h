#pragma once
// The lines of a loaded exchange file, indexed from 0, without their line ends.
// A line ends at CR, LF or CR LF; a last line without a line end counts; a NUL
// byte ends the text. The bytes are kept as they are in the file, in one
// buffer, with the start offset of every line beside it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ImportLines {
public:
    ImportLines();  // no lines

    // Takes the file's bytes over and splits them into lines.
    static ImportLines FromBytes(std::string bytes);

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
        // A line holds no CR or LF, so what it ends with is its line end.
        if (end > begin && bytes_[end - 1] == '\n') --end;
        if (end > begin && bytes_[end - 1] == '\r') --end;
        return std::string_view(bytes_.data() + begin, end - begin);
    }

    // The index of the line that holds byte offset of the text (the last
    // line for an offset at or past the end).
    std::size_t LineAt(std::size_t offset) const;

private:
    [[noreturn]] static void RaiseIndexError(std::size_t index);

    std::string bytes_;
    // starts_[i] is where line i begins; starts_[Count()] is the end of the text.
    // A line runs up to the next start less its line end.
    std::vector<std::size_t> starts_;
};

// Reads the file at path (opened for reading only) into lines; a file that
// cannot be opened raises "Cannot open file %s".
ImportLines LoadImportLines(const std::string& path);
