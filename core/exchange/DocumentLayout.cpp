#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentScan.h"

DocumentLayout MeasureLayout(const ImportLines& lines) { return ScanDocuments(lines).layout; }

std::vector<std::string> PayeeList(const ImportLines& lines) {
    std::vector<std::string> payees;
    for (const DocumentSummary& summary : ScanDocuments(lines).summaries) payees.emplace_back(summary.payee);
    return payees;
}

std::string LoadedLogLine(int docCount) {
    return Win1251(" - загружено ") + std::to_string(docCount) + Win1251(" платежных документов");
}
