#pragma once
// The keys of the exchange file's lines in 1251, without their "=",
// converted once so that building a file of a hundred thousand documents
// does not convert the same key text millions of times.
#include <string>

struct ExchangeKeys {
    // The header.
    std::string formatVersion, encoding, sender, recipient, creationDate, creationTime, periodStart, periodEnd,
        account, document;

    // Section lines.
    std::string accountSection, accountSectionEnd;  // "СекцияРасчСчет", "КонецРасчСчет"
    std::string documentSection, documentEnd;       // "СекцияДокумент", "КонецДокумента"
    std::string fileEnd;                            // "КонецФайла"

    // A payment order: the payer's and the payee's lines.
    std::string number, date, amount;
    std::string payerAccount, payerWithInn, payerInn, payer1, payerSettlementAccount, payerBank1, payerBank2,
        payerBic, payerCorrAccount, payerKpp;
    std::string payeeAccount, payeeWithInn, payeeInn, payee1, payeeSettlementAccount, payeeBank1, payeeBank2,
        payeeBic, payeeCorrAccount, payeeKpp;

    // The payment itself, the budget payment's tax lines and the bank's receipt.
    std::string paymentKind, operationKind, code, payerStatus;
    std::string kbk, okato, taxBasis, taxPeriod, taxNumber, taxDate, taxType;  // okato: "ОКАТО", which holds the ОКТМО
    std::string priority, purpose, purpose1, purpose2, purpose3, receiptDate;

    // A bank statement's entry: the days the money came in and went out.
    std::string creditedOn, debitedOn;  // "ДатаПоступило", "ДатаСписано"
};

const ExchangeKeys& Keys();
