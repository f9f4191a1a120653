#pragma once
// What a document is as a whole, beyond the values of its requisites: the
// facts that the checks, the register, the question before an export and the
// load's findings read of a document, each found here and only here from what
// the load's scan noted of its lines.
#include "core/exchange/DocumentLayout.h"

struct DocumentFacts {
    bool budgetPayment = false;   // a payment to the budget (IsBudgetPayment)
    bool statementEntry = false;  // an entry of a bank statement: a "ДатаПоступило=" or "ДатаСписано=" with a date
};

// A document is a payment to the budget (a tax, a fee, a customs payment)
// when any requisite of it gives the budget sign of its row of the field
// table: the payer's status given, the payee's account a treasury account
// (03…), the payee's corr. account the single treasury account (40102…).
inline bool IsBudgetPayment(const DocumentRange& document) { return document.budgetSigns != 0; }

inline DocumentFacts FactsOfDocument(const DocumentRange& document) {
    DocumentFacts facts;
    facts.budgetPayment = IsBudgetPayment(document);
    facts.statementEntry = document.hasStatementDate;
    return facts;
}
