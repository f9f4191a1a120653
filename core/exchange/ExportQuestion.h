#pragma once
// The one question before an export run. Whatever the user should know about
// the documents the run is to write (some went to the bank before, the file
// looks like a bank statement, its end is missing, characters became "?",
// dates have gone stale, requisites are wrong, payments to the budget lose
// their budget requisites) is one short point of it, and the box asks once at
// the end. "Нет" is the default answer; where a point says that some
// documents went to the bank before, the answers are "Только новые", "Все"
// and "Отмена" instead ("Только новые" the default only where that is all
// the question tells). The texts are 1251.
#include "core/exchange/DocumentLayout.h"

#include <functional>
#include <string>
#include <vector>

// One point of the question, made as plain data where the documents are
// judged: the documents of the run it concerns and what it says of them.
struct ExportQuestionPoint {
    std::vector<int> documents;  // in file order; empty: there is nothing to tell
    std::string text;            // one sentence
    bool IsAsked() const { return !documents.empty(); }
};

struct ExportQuestion {
    std::vector<std::string> points;  // one sentence each, in the order they are told
    bool offersOnlyNew = false;       // some documents were written before: three answers
    bool Empty() const { return points.empty(); }
};

// "• point\n• point\nЭкспортировать все равно?" (or, with offersOnlyNew,
// "Экспортировать только новые документы (без экспортированных раньше) или все?").
std::string QuestionText(const ExportQuestion& question);

// The most documents a point names; the rest are counted.
inline constexpr std::size_t kDocumentsNamed = 5;

// A document as the messages name it: "№ 12 (ООО «Ромашка»)", or where it has
// no number "без номера (5-й по порядку, ООО «Ромашка»)"; detail, when given,
// joins the payee in the brackets ("№ 12 (ООО «Ромашка», строка 345)").
std::string DocumentName(const std::vector<DocumentSummary>& summaries, int k, const std::string& detail = {});

// What a list adds in the brackets of document k ("на сумму 100,00"); none: nothing.
using DocumentDetail = std::function<std::string(int k)>;

// Up to kDocumentsNamed of the documents by name, then how many more:
// "№ 1 (А), № 2 (Б), … и еще 3 документа".
std::string DocumentNames(const std::vector<DocumentSummary>& summaries, const std::vector<int>& documents,
                          const DocumentDetail& detail = {});

// A point about documents: "lead: № 1 (А), № 2 (Б) и еще 3 документа."
std::string DocumentsPoint(const std::string& lead, const std::vector<DocumentSummary>& summaries,
                           const std::vector<int>& documents, const DocumentDetail& detail = {});
