#pragma once
// What one document's lines say: the value after every key of the field
// table, as views into the loaded lines, for whoever looks at every document
// of a load (the requisite checks, the journal of the orders sent).
// ValuesOfDocument (DocumentScan.h) takes them from the lines the load's scan
// noted; what the document is as a whole is its facts (DocumentFacts.h).
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/OrderFields.h"

#include <array>
#include <cstddef>
#include <string_view>

// One value per row of kOrderFields: the rest of the document's line with the
// row's key, untrimmed and uncut; the last such line where there are several;
// empty where there is none (and for rows without a key).
using OrderValues = std::array<std::string_view, kOrderFieldCount>;

struct DocumentValues {
    OrderValues fields;
};
