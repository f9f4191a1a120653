#pragma once
// What one document's lines say: the value after every key of the field
// table, as views into the loaded lines, for whoever looks at every document
// of a load (the requisite checks). ValuesOfDocument (DocumentScan.h) takes
// them from the lines the load's scan noted.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/OrderFields.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kOrderFieldCount = std::size(kOrderFields);

// One value per row of kOrderFields: the rest of the document's line with the
// row's key, untrimmed and uncut; the last such line where there are several;
// empty where there is none (and for rows without a key).
using OrderValues = std::array<std::string_view, kOrderFieldCount>;

struct DocumentValues {
    OrderValues fields;
    bool hasStatementDate = false;  // a "ДатаПоступило=" or "ДатаСписано=" with a date: a statement's entry
};

// The row of kOrderFields that keeps member (kOrderFieldCount when none does).
constexpr std::size_t RowOf(std::string TPaymentOrder::*member) {
    for (std::size_t row = 0; row < kOrderFieldCount; ++row)
        if (kOrderFields[row].member == member) return row;
    return kOrderFieldCount;
}
