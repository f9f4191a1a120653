#pragma once
// The header values of an exchange file, as the document panel shows them.
#include "core/exchange/ImportLines.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class HeaderField {
    Function,       // line 1, whole
    FormatVersion,  // "ВерсияФормата="
    Encoding,       // "Кодировка=" (shown only; the bytes are never converted)
    Sender,         // "Отправитель="
    CreationDate,   // "ДатаСоздания="
    CreationTime,   // "ВремяСоздания="
    Account,        // "РасчСчет="
    Document,       // "Документ="
};

inline constexpr std::size_t kHeaderFieldCount = 8;

// The header values of a file by field; a field the scan has not found is absent.
using HeaderValues = std::array<std::optional<std::string>, kHeaderFieldCount>;

// Scans lines 1 to 10 (line 0 is never looked at), as far as the file has
// them. The function line is line 1, whole; each line is looked up among the
// header keys, and a line that starts with a key delivers the rest of the
// line as that key's value, so a later line of the same key overwrites an
// earlier one. Calls deliver for every value as it is found.
void ScanHeader(const ImportLines& lines, const std::function<void(HeaderField, std::string_view)>& deliver);

// The same, keeping every delivered value in values.
void ScanHeader(const ImportLines& lines, HeaderValues& values);
