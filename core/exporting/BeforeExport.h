#pragma once
// Everything judged before an export run writes anything: whether it may go
// on at all, then the one question with all the user should know of the
// documents it is to write, in this order: the documents sent before, those
// that repeat others of the run, what the load found, dates gone stale since
// the load, the documents with errors, the payments to the budget
// (ExportQuestion.h); and what the answer
// makes of the run. The window asks; the texts are 1251.
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentSelection.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/SentDocuments.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The documents a run writes: every one of the file, or those of a selection.
struct ExportedDocuments {
    std::optional<DocumentSelection> selection;  // none: every document
    bool Includes(int k) const {
        return !selection || (k < selection->EntryCount() && selection->IsSelected(k));
    }
};

// Why the run must not go on, told before anything is asked: the file holds
// no document, nothing is selected, or the file is damaged (FileProblems.h).
// "" when it may go on.
std::string RefusalBeforeExport(const LoadedFile& file, const ExportedDocuments& documents);

// How the user is asked (the window's seams): a question with "Да" and "Нет"
// ("Нет" the default), true for "Да"; and one with named answers, returning
// the index of the answer chosen.
struct ExportAnswers {
    std::function<bool(const std::string& text)> yesOrNo;
    std::function<int(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer,
                      int escapeAnswer)>
        choice;
};

// What the run does once the user has answered.
struct ExportDecision {
    bool runs = false;
    // Told as the answer is taken, whether the run goes on or not; "" for nothing.
    std::string message;
    // What the run writes: those given, or fewer where "Только новые" left the documents sent before out.
    ExportedDocuments documents;
    // The log's notes after the run's start line (without time stamps): what was asked and answered.
    std::vector<std::string> notes;
};

// Asks the one question where there is anything to ask of the documents the
// run writes, and decides what the run does. Nothing asked: the run goes on
// as it is. "Да" and "Нет"; or, where some of them were sent before,
// "Только новые" (which leaves those out), "Все" and "Отмена", the default
// "Только новые" where nothing else is told, "Отмена" where more is.
ExportDecision AskBeforeExport(const LoadedFile& file, const DocumentChecks& checks, const SentDocuments& sent,
                               ExportedDocuments documents, const ExportAnswers& ask);
