#pragma once
// A register of payment orders, for the head or the chief accountant to read
// and sign before the orders go to the bank: the documents an export would
// write (the selected ones, or all of the file when none is selected), one row
// each with what the checks found, and what they come to, in figures and in
// words. Plain data in 1251; the window lays it out on pages.
#include "core/checks/CheckTexts.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/TimeStamp.h"
#include "core/register/RegisterTable.h"
#include "core/sentorders/SentDocuments.h"

#include <string>
#include <vector>

enum class RegisterScope { AllDocuments, SelectedDocuments };

struct PaymentRegister {
    RegisterScope scope = RegisterScope::AllDocuments;
    int fileDocuments = 0;  // documents in the exchange file
    // "Реестр платежей от 20.12.2026": the date it is made.
    std::string title;
    // The lines under the title: the payer (or each payer, when the orders
    // come from several), the exchange file with its time of writing, which
    // documents the register holds.
    std::vector<std::string> heading;
    // Which documents, for the preview: "все документы файла (7)", "выделенные документы (3 из 7)".
    std::string scopeText;
    std::vector<RegisterRow> rows;
    AmountTotal total;
    std::string totalText;     // "Итого: 7 платежных документов на сумму 139 133 886,09 руб."
    std::string totalInWords;  // "Сумма прописью: Сто тридцать девять миллионов … рублей 09 копеек"
    std::string leftOutText;   // the documents whose amount is no number, left out of the sum; "" for none
    std::string footer;        // on every page beside its number: the title again
};

// The register of the loaded file's documents: of those selected, in file
// order, or of all when selected is empty. checks are the file's, made as it
// loaded; sent tells the documents that earlier runs wrote; madeAt is when the register is made; formats write the dates. The
// file must have loaded (IsMeasured); a selected index outside the file
// raises IndexError.
PaymentRegister MakePaymentRegister(const LoadedFile& file, const DocumentChecks& checks,
                                    const SentDocuments& sent, const std::vector<int>& selected, const LocalDateTime& madeAt,
                                    const DateTimeFormatter& formats);
