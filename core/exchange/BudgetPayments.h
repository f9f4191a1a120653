#pragma once
// Payments to the budget: taxes, fees, contributions, customs payments. The
// bank record has no place for their budget requisites (the payer's status,
// КБК, ОКТМО, the basis, period, number and date of the basis document, the
// УИН): its fields 27 to 34 are "0" for every order, as the bank's format
// has them. So each such order must be completed in the bank's client after
// the import; the load names them, and an export that writes any says so in
// its question first.
#include "core/exchange/DocumentFacts.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExportQuestion.h"
#include "core/exchange/FileProblems.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The budget payments among the documents (IsBudgetPayment, DocumentFacts.h), in file order.
std::vector<int> BudgetPayments(const DocumentLayout& layout);

// The load's finding that names them; nothing when the file holds none.
std::optional<FileProblem> BudgetPaymentsFinding(const DocumentLayout& layout,
                                                 const std::vector<DocumentSummary>& summaries);

// The point of the question before a run that writes any of them
// (exported(k): the run writes document k), naming up to five of them.
ExportQuestionPoint BudgetPaymentsPoint(const DocumentLayout& layout, const std::vector<DocumentSummary>& summaries,
                                        const std::function<bool(int)>& exported);

// The log's note, without its time stamp, that a run writes them.
std::string BudgetPaymentsLogLine(int documents);
