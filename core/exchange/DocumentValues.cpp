#include "core/exchange/DocumentValues.h"

#include "core/base/Cp1251.h"
#include "core/base/Trim.h"
#include "core/exchange/LineKeys.h"

namespace {

// Keys besides the field table's, numbered after its rows.
enum ExtraKey : int {
    kReceiptDate = static_cast<int>(kOrderFieldCount),  // "ДатаПоступило="
    kWriteOffDate,                                      // "ДатаСписано="
};

const KeyTable& DocumentKeys() {
    static const KeyTable table([] {
        std::vector<std::pair<std::string, int>> keys;
        for (std::size_t row = 0; row < kOrderFieldCount; ++row)
            if (kOrderFields[row].key) keys.emplace_back(Win1251(kOrderFields[row].key), static_cast<int>(row));
        keys.emplace_back(Win1251("ДатаПоступило="), kReceiptDate);
        keys.emplace_back(Win1251("ДатаСписано="), kWriteOffDate);
        return keys;
    }());
    return table;
}

}  // namespace

DocumentValues ReadDocumentValues(const ImportLines& lines, const DocumentRange& range) {
    const KeyTable& keys = DocumentKeys();
    DocumentValues values;
    for (std::size_t i = range.first; i <= range.last; ++i) {
        const std::string_view line = lines.Line(i);
        const std::string_view key = LineKey(line);
        const int number = keys.Find(key);
        if (number == KeyTable::kNone) continue;
        const std::string_view value = line.substr(key.size());
        if (number < static_cast<int>(kOrderFieldCount))
            values.fields[static_cast<std::size_t>(number)] = value;
        else if (!TrimmedControls(value).empty())
            values.hasStatementDate = true;
    }
    return values;
}
