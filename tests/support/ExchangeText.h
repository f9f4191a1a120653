#pragma once
// Exchange file text for tests: lines written as UTF-8 literals, joined into
// the 1251 bytes a file would hold.
#include "core/exchange/ImportLines.h"
#include "support/ExchangeFileBuilder.h"

#include <string>
#include <string_view>
#include <vector>

// The lines in 1251, each followed by lineEnd (the last one only if endLast).
std::string ExchangeText(const std::vector<std::string_view>& utf8Lines, LineEnd lineEnd = LineEnd::CrLf,
                         bool endLast = true);

inline ImportLines LinesOf(const std::vector<std::string_view>& utf8Lines) {
    return ImportLines::FromBytes(ExchangeText(utf8Lines));
}

// 1251 Cyrillic letters moved to their places in the DOS code page (866),
// as a file written by a DOS program would hold them.
std::string ToDosCodePage(std::string_view cp1251);
