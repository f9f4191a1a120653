#include "core/exchange/DocumentSelection.h"

#include "core/base/Errors.h"

#include <algorithm>

DocumentSelection::DocumentSelection(int entryCount) : selected_(static_cast<std::size_t>(std::max(entryCount, 0))) {}

void DocumentSelection::Select(int first, int last) {
    for (int k = std::max(first, 0); k <= last && k < EntryCount(); ++k) selected_[static_cast<std::size_t>(k)] = true;
}

bool DocumentSelection::IsSelected(int k) const {
    if (k < 0 || k >= EntryCount()) throw IndexError(k);
    return selected_[static_cast<std::size_t>(k)];
}
