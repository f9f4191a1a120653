#include "core/exchange/ExportQuestion.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/base/Trim.h"

std::string QuestionText(const ExportQuestion& question) {
    std::string text;
    for (const std::string& point : question.points) text += "\x95 " + point + "\n";
    text += Win1251(question.offersOnlyNew
                        ? "Экспортировать только новые документы (без экспортированных раньше) или все?"
                        : "Экспортировать все равно?");
    return text;
}

std::string DocumentName(const std::vector<DocumentSummary>& summaries, int k, const std::string& detail) {
    const DocumentSummary& summary = summaries[static_cast<std::size_t>(k)];
    std::vector<std::string> inBrackets;
    std::string name;
    if (summary.number.empty()) {
        name = Win1251("без номера");
        inBrackets.push_back(std::to_string(k + 1) + Win1251("-й по порядку"));
    } else {
        name = NumberSignBefore(summary.number);
    }
    const std::string_view payee = TrimmedControls(summary.payee);
    if (!payee.empty()) inBrackets.emplace_back(payee);
    if (!detail.empty()) inBrackets.push_back(detail);
    for (std::size_t i = 0; i < inBrackets.size(); ++i) name += (i == 0 ? " (" : ", ") + inBrackets[i];
    if (!inBrackets.empty()) name += ")";
    return name;
}

std::string DocumentNames(const std::vector<DocumentSummary>& summaries, const std::vector<int>& documents,
                          const DocumentDetail& detail) {
    std::string list;
    for (std::size_t i = 0; i < documents.size() && i < kDocumentsNamed; ++i) {
        if (i > 0) list += ", ";
        list += DocumentName(summaries, documents[i], detail ? detail(documents[i]) : std::string());
    }
    if (documents.size() > kDocumentsNamed) {
        const auto more = static_cast<long long>(documents.size() - kDocumentsNamed);
        list += Win1251(" и еще ") + Counted(more, nouns::kDocument);
    }
    return list;
}

std::string DocumentsPoint(const std::string& lead, const std::vector<DocumentSummary>& summaries,
                           const std::vector<int>& documents, const DocumentDetail& detail) {
    return lead + ": " + DocumentNames(summaries, documents, detail) + ".";
}
