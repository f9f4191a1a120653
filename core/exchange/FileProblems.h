#pragma once
// What a load found wrong or odd in an exchange file, told to the user when
// the file is loaded, and what each finding means for an export run.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeEncoding.h"
#include "core/exchange/ExportQuestion.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FileProblem {
    enum class Effect {
        Warning,          // told on load; an export goes on
        AskBeforeExport,  // told on load; an export run asks first, "Нет" being the default
        BlocksExport,     // told on load; both export runs refuse
        // Told on load; an export run that writes its documents asks a
        // question of its own about them (BudgetPayments.h).
        AsksApartBeforeExport,
    };
    Effect effect;
    std::string text;            // 1251: what is wrong, as one sentence
    std::vector<int> documents;  // the documents it concerns; empty: the whole file
    // How the question before an export words it for those of its documents
    // that the run writes; none: the text as it is.
    std::string (*pointFor)(const std::vector<DocumentSummary>& summaries, const std::vector<int>& exported) = nullptr;
};

// Everything of the file that is not its documents' orders.
struct LoadFindings {
    ExchangeEncoding encoding = ExchangeEncoding::Cp1251;
    std::vector<FileProblem> problems;
    // Kinds of documents other than "Платежное поручение", in order of first appearance, with their counts.
    std::vector<std::pair<std::string, int>> otherKinds;
};

// What the reader knows when it judges a file.
struct FileFacts {
    std::string firstLine;
    std::optional<std::size_t> nulLine;            // index of the line where a NUL byte ended the text
    std::vector<std::size_t> replacedCharacterLines;  // lines holding a character written as "?", in order
    std::size_t lineCount = 0;
};

// The findings on a loaded file from its facts, layout and document summaries.
LoadFindings JudgeFile(ExchangeEncoding encoding, const FileFacts& facts, const DocumentLayout& layout,
                       const std::vector<DocumentSummary>& summaries);

// What an export run must do before it writes anything: refuse, with the
// reason, or tell these points in the one question before it (ExportQuestion).
struct ExportGate {
    std::optional<std::string> refusal;
    std::vector<std::string> points;
};

// exported(k) tells whether the run writes document k.
ExportGate GateBeforeExport(const LoadFindings& findings, const std::vector<DocumentSummary>& summaries,
                            const std::function<bool(int)>& exported);

// The message shown after a load that found something ("" when nothing): the
// file, each finding, and what the user can do.
std::string LoadFindingsMessage(const std::string& path, const LoadFindings& findings);
