#include "core/exchange/ImportLines.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"

#include <algorithm>
#include <cstring>

ImportLines::ImportLines() : starts_{0} {}

ImportLines ImportLines::FromBytes(std::string bytes) {
    ImportLines lines;
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    lines.bytes_ = std::move(bytes);

    const char* const text = lines.bytes_.data();
    const char* const end = text + lines.bytes_.size();
    std::vector<std::size_t>& starts = lines.starts_;
    starts.clear();

    // The next CR and the next LF are each searched for only once they have
    // been passed, so a file of CR-only line ends costs no more than any other.
    auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* p = text;
    const char* nextCr = find(p, '\r');
    const char* nextLf = find(p, '\n');
    while (p < end) {
        starts.push_back(static_cast<std::size_t>(p - text));
        if (nextCr < p) nextCr = find(p, '\r');
        if (nextLf < p) nextLf = find(p, '\n');
        const char* lineEnd = nextCr < nextLf ? nextCr : nextLf;
        if (lineEnd == end) {
            p = end;
            break;
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
    starts.push_back(lines.bytes_.size());
    return lines;
}

std::size_t ImportLines::LineAt(std::size_t offset) const {
    if (Count() == 0) return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, offset);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void ImportLines::RaiseIndexError(std::size_t index) { throw IndexError(static_cast<long long>(index)); }

ImportLines LoadImportLines(const std::string& path) { return ImportLines::FromBytes(ReadWholeFile(path)); }
