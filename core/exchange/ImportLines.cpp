#include "core/exchange/ImportLines.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

ImportLines::ImportLines() : starts_(1) { starts_[0] = 0; }

ImportLines ImportLines::FromBytes(std::string_view bytes) { return FromBytes(ByteBuffer(bytes)); }

ImportLines ImportLines::FromBytes(ByteBuffer bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.Shorten(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    NoSink none;
    return FromText(std::move(bytes), none);
}

void ImportLines::RefuseOversizedText(std::size_t size) {
    if (size >= std::numeric_limits<Offset>::max()) throw std::length_error("ImportLines: text of 4 GB or more");
}

std::size_t ImportLines::LineAt(std::size_t offset) const {
    if (Count() == 0) return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, offset);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void ImportLines::RaiseIndexError(std::size_t index) { throw IndexError(static_cast<long long>(index)); }

ImportLines LoadImportLines(const std::string& path) { return ImportLines::FromBytes(ReadWholeFile(path)); }
