#include "core/exchange/FileProblems.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/Trim.h"
#include "core/exchange/BudgetPayments.h"
#include "core/exchange/DocumentFacts.h"

#include <algorithm>

namespace {

std::string LineNumber(std::size_t index) { return std::to_string(index + 1); }

// "В 2 документах есть символы, …: № 1 (А), № 2 (Б)."
std::string ReplacedCharactersPoint(const std::vector<DocumentSummary>& summaries, const std::vector<int>& documents) {
    return DocumentsPoint(Win1251("В ") + Counted(static_cast<long long>(documents.size()), nouns::kDocument,
                                                   GrammaticalCase::Prepositional) +
                              Win1251(" есть символы, которых нет в кодировке Windows-1251 (в файл для банка они "
                                      "попадут как «?»)"),
                          summaries, documents);
}

// The document whose lines hold line, or -1.
int DocumentHolding(const DocumentLayout& layout, std::size_t line) {
    const auto after = std::upper_bound(layout.documents.begin(), layout.documents.end(), line,
                                        [](std::size_t l, const DocumentRange& d) { return l < d.first; });
    if (after == layout.documents.begin()) return -1;
    const DocumentRange& candidate = *(after - 1);
    return line <= candidate.last ? static_cast<int>(after - layout.documents.begin()) - 1 : -1;
}

void AddReplacedCharacters(LoadFindings& findings, const FileFacts& facts, const DocumentLayout& layout,
                           const std::vector<DocumentSummary>& summaries) {
    std::vector<int> documents;
    bool outside = false;
    for (const std::size_t line : facts.replacedCharacterLines) {
        const int k = DocumentHolding(layout, line);
        if (k < 0)
            outside = true;
        else if (documents.empty() || documents.back() != k)
            documents.push_back(k);
    }
    if (!documents.empty())
        findings.problems.push_back({FileProblem::Effect::AskBeforeExport,
                                     ReplacedCharactersPoint(summaries, documents), documents,
                                     ReplacedCharactersPoint});
    if (outside)
        findings.problems.push_back({FileProblem::Effect::Warning,
                                     Win1251("Вне документов в файле есть символы, которых нет в кодировке "
                                             "Windows-1251: они показаны как «?»."),
                                     {}});
}

void AddStatementSigns(LoadFindings& findings, const DocumentLayout& layout) {
    const auto dated = std::count_if(layout.documents.begin(), layout.documents.end(),
                                     [](const DocumentRange& d) { return FactsOfDocument(d).statementEntry; });
    if (layout.accountSectionsWithBalances == 0 && dated == 0) return;
    std::string evidence;
    if (layout.accountSectionsWithBalances > 0) evidence += Win1251("остатки и обороты по счету");
    if (dated > 0) {
        if (!evidence.empty()) evidence += Win1251(", а ");
        evidence += Win1251("у ") + Counted(dated, nouns::kDocument, GrammaticalCase::Genitive) +
                    Win1251(" — даты поступления или списания денег");
    }
    findings.problems.push_back({FileProblem::Effect::AskBeforeExport,
                                 Win1251("В файле есть признаки выписки банка, а не платежных поручений для "
                                         "отправки: ") +
                                     evidence + ".",
                                 {}});
}

// The text ends at a NUL byte. The document it cuts short (the last one read)
// is named in the same point, not told again as a file written in part.
FileProblem NulByte(std::size_t nulLine, const DocumentLayout& layout, const std::vector<DocumentSummary>& summaries) {
    FileProblem problem{FileProblem::Effect::BlocksExport,
                        Win1251("В строке ") + LineNumber(nulLine) +
                            Win1251(" — нулевой байт: файл поврежден, прочитана только его часть до этого байта"),
                        {}};
    if (!layout.documents.empty() && layout.documents.back().end == DocumentEnd::EndOfFile) {
        const int k = static_cast<int>(layout.documents.size()) - 1;
        problem.text += Win1251(", и документ ") +
                        DocumentName(summaries, k, Win1251("строка ") + LineNumber(layout.documents.back().first)) +
                        Win1251(" оборван на нем");
        problem.documents.push_back(k);
    }
    problem.text += ".";
    return problem;
}

void CountOtherKinds(LoadFindings& findings, const std::vector<DocumentSummary>& summaries) {
    static const std::string order = Win1251("Платежное поручение");
    for (const DocumentSummary& summary : summaries) {
        if (summary.kind == order) continue;
        auto found = std::find_if(findings.otherKinds.begin(), findings.otherKinds.end(),
                                  [&](const auto& kind) { return kind.first == summary.kind; });
        if (found == findings.otherKinds.end())
            findings.otherKinds.emplace_back(std::string(summary.kind), 1);
        else
            ++found->second;
    }
}

}  // namespace

LoadFindings JudgeFile(ExchangeEncoding encoding, const FileFacts& facts, const DocumentLayout& layout,
                       const std::vector<DocumentSummary>& summaries) {
    LoadFindings findings;
    findings.encoding = encoding;
    using Effect = FileProblem::Effect;
    if (TrimControls(facts.firstLine) != "1CClientBankExchange")
        findings.problems.push_back({Effect::Warning,
                                     Win1251("Первая строка файла — не «1CClientBankExchange»: проверьте "
                                             "документы перед экспортом."),
                                     {}});
    if (facts.nulLine) findings.problems.push_back(NulByte(*facts.nulLine, layout, summaries));
    bool cut = false;
    for (std::size_t k = 0; k < layout.documents.size(); ++k) {
        const DocumentRange& document = layout.documents[k];
        if (document.end == DocumentEnd::EndLine) continue;  // most are: their name is made only when told
        if (document.end == DocumentEnd::EndOfFile && facts.nulLine) continue;  // told with the NUL byte
        const std::string where =
            DocumentName(summaries, static_cast<int>(k), Win1251("строка ") + LineNumber(document.first));
        if (document.end == DocumentEnd::EndOfFile) {
            cut = true;
            findings.problems.push_back({Effect::BlocksExport,
                                         Win1251("Документ ") + where +
                                             Win1251(" обрывается вместе с файлом, без строки «КонецДокумента»: "
                                                     "файл записан не полностью."),
                                         {static_cast<int>(k)}});
        } else if (document.end == DocumentEnd::NextSection) {
            findings.problems.push_back({Effect::Warning,
                                         Win1251("У документа ") + where +
                                             Win1251(" нет строки «КонецДокумента»: он прочитан до начала "
                                                     "следующего документа."),
                                         {static_cast<int>(k)}});
        }
    }
    if (!layout.hasFileEnd && !cut && !facts.nulLine)
        findings.problems.push_back({Effect::AskBeforeExport,
                                     Win1251("В конце файла нет строки «КонецФайла»: возможно, файл записан не "
                                             "полностью."),
                                     {}});
    AddReplacedCharacters(findings, facts, layout, summaries);
    AddStatementSigns(findings, layout);
    if (std::optional<FileProblem> budget = BudgetPaymentsFinding(layout, summaries))
        findings.problems.push_back(std::move(*budget));
    CountOtherKinds(findings, summaries);
    return findings;
}

ExportGate GateBeforeExport(const LoadFindings& findings, const std::vector<DocumentSummary>& summaries,
                            const std::function<bool(int)>& exported) {
    ExportGate gate;
    std::string blocking;
    for (const FileProblem& problem : findings.problems)
        if (problem.effect == FileProblem::Effect::BlocksExport) blocking += "\x95 " + problem.text + "\n";
    if (!blocking.empty()) {
        // A damaged file is refused whatever is selected: its other documents may be damaged as well.
        gate.refusal = Win1251("Экспорт невозможен: файл обмена с 1С поврежден. Файл для банка не изменен.\n") +
                       blocking + Win1251("Выгрузите платежные поручения из 1С заново и нажмите «Обновить».");
        return gate;
    }
    for (const FileProblem& problem : findings.problems) {
        if (problem.effect != FileProblem::Effect::AskBeforeExport) continue;
        if (problem.documents.empty()) {
            gate.points.push_back(problem.text);
            continue;
        }
        std::vector<int> written;
        for (const int k : problem.documents)
            if (exported(k)) written.push_back(k);
        if (written.empty()) continue;
        gate.points.push_back(problem.pointFor ? problem.pointFor(summaries, written) : problem.text);
    }
    return gate;
}

std::string LoadFindingsMessage(const std::string& path, const LoadFindings& findings) {
    if (findings.problems.empty()) return {};
    std::string message = Win1251("Файл обмена с 1С «") + path + Win1251("»:\n");
    bool blocks = false, asks = false;
    for (const FileProblem& problem : findings.problems) {
        message += "\x95 " + problem.text + "\n";
        blocks |= problem.effect == FileProblem::Effect::BlocksExport;
        asks |= problem.effect == FileProblem::Effect::AskBeforeExport ||
                problem.effect == FileProblem::Effect::AsksApartBeforeExport;
    }
    if (blocks)
        message += Win1251("Экспорт из этого файла невозможен: выгрузите платежные поручения из 1С заново и "
                           "нажмите «Обновить».");
    else if (asks)
        message += Win1251("Перед экспортом программа спросит, продолжать ли.");
    else
        message.pop_back();
    return message;
}
