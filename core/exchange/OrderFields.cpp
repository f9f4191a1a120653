#include "core/exchange/OrderFields.h"

#include "core/base/Cp1251.h"
#include "core/exchange/TreasuryAccounts.h"

#include <iterator>

std::vector<std::pair<std::string, int>> OrderFieldKeys() {
    std::vector<std::pair<std::string, int>> keys;
    for (std::size_t row = 0; row < std::size(kOrderFields); ++row)
        if (kOrderFields[row].key) keys.emplace_back(Win1251(kOrderFields[row].key), static_cast<int>(row));
    return keys;
}

bool GivesBudgetSign(BudgetSign sign, std::string_view trimmed) {
    switch (sign) {
        case BudgetSign::None: break;
        case BudgetSign::Given: return !trimmed.empty();
        case BudgetSign::TreasuryAccount: return IsTreasuryAccount(trimmed);
        case BudgetSign::SingleTreasuryAccount: return IsSingleTreasuryAccount(trimmed);
    }
    return false;
}
