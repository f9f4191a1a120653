#include "core/exchange/ExchangeHeader.h"

#include "core/base/Cp1251.h"
#include "core/exchange/LineKeys.h"

namespace {

const KeyTable& HeaderKeys() {
    static const KeyTable table({
        {Win1251("ВерсияФормата="), static_cast<int>(HeaderField::FormatVersion)},
        {Win1251("Кодировка="), static_cast<int>(HeaderField::Encoding)},
        {Win1251("Отправитель="), static_cast<int>(HeaderField::Sender)},
        {Win1251("ДатаСоздания="), static_cast<int>(HeaderField::CreationDate)},
        {Win1251("ВремяСоздания="), static_cast<int>(HeaderField::CreationTime)},
        {Win1251("РасчСчет="), static_cast<int>(HeaderField::Account)},
        {Win1251("Документ="), static_cast<int>(HeaderField::Document)},
    });
    return table;
}

constexpr std::size_t kFirstHeaderLine = 1;
constexpr std::size_t kLastHeaderLine = 10;

}  // namespace

void ScanHeader(const ImportLines& lines, const std::function<void(HeaderField, std::string_view)>& deliver) {
    const KeyTable& keys = HeaderKeys();
    if (lines.Count() > kFirstHeaderLine) deliver(HeaderField::Function, lines.Line(kFirstHeaderLine));
    for (std::size_t i = kFirstHeaderLine; i <= kLastHeaderLine && i < lines.Count(); ++i) {
        const std::string_view line = lines.Line(i);
        const std::string_view key = LineKey(line);
        const int field = keys.Find(key);
        if (field != KeyTable::kNone) deliver(static_cast<HeaderField>(field), line.substr(key.size()));
    }
}

void ScanHeader(const ImportLines& lines, HeaderValues& values) {
    ScanHeader(lines, [&values](HeaderField field, std::string_view value) {
        values[static_cast<std::size_t>(field)] = std::string(value);
    });
}
