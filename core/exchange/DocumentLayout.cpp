#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/exchange/DocumentScan.h"

DocumentLayout MeasureLayout(const ImportLines& lines) { return ScanDocuments(lines).layout; }

std::vector<std::string> PayeeList(const ImportLines& lines) {
    std::vector<std::string> payees;
    for (const DocumentSummary& summary : ScanDocuments(lines).summaries) payees.emplace_back(summary.payee);
    return payees;
}

std::string LoadedLogLine(int docCount) {
    // "загружен 1 платежный документ", "загружено 3 платежных документа": the verb agrees as the noun does.
    return Win1251(CountFormOf(docCount) == CountForm::One ? " - загружен " : " - загружено ") +
           CountedInLog(docCount, nouns::kPaymentDocument);
}
