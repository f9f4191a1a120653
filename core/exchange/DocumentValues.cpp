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

std::vector<DocumentSummary> SummarizeDocuments(const ImportLines& lines, const DocumentLayout& layout,
                                                const DocumentVisitor& visit) {
    constexpr std::size_t kKindRow = RowOf(&TPaymentOrder::DocKind);
    constexpr std::size_t kNumberRow = RowOf(&TPaymentOrder::Number);
    constexpr std::size_t kPayeeRow = RowOf(kPayeeField.member);
    static_assert(kKindRow < kOrderFieldCount && kNumberRow < kOrderFieldCount && kPayeeRow < kOrderFieldCount);

    std::vector<DocumentSummary> summaries;
    summaries.reserve(layout.documents.size());
    for (std::size_t k = 0; k < layout.documents.size(); ++k) {
        const DocumentValues values = ReadDocumentValues(lines, layout.documents[k]);
        DocumentSummary& summary = summaries.emplace_back();
        // A document's only section line is its first, so the kind is that line's value.
        summary.kind = TrimControls(values.fields[kKindRow]);
        summary.number = TrimControls(values.fields[kNumberRow]);
        summary.payee.assign(values.fields[kPayeeRow]);
        summary.hasStatementDate = values.hasStatementDate;
        if (visit) visit(static_cast<int>(k), values);
    }
    return summaries;
}
