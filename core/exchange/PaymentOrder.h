#pragma once
// One payment order as read from a document section of the exchange file.
// Every field is 1251 text exactly as cut from its line (values are not
// trimmed here; the bank record trims them). Which key fills which field is
// the table of OrderFields.h.
#include "core/exchange/ImportLines.h"

#include <cstddef>
#include <string>
#include <string_view>

struct DocumentLayout;  // DocumentLayout.h, which sizes its documents by the field table of this order

struct TPaymentOrder {
    std::string Amount;            // "Сумма="
    std::string Number;            // "Номер="
    std::string DocDate;           // "Дата=", rearranged from dd.mm.yyyy to ddmmyyyy
    std::string CurrencyAmount;    // "0" once the document has been parsed
    std::string DocKind;           // "СекцияДокумент=" (the kind of document the file names)
    std::string PaymentType;       // never filled
    std::string Priority;          // "Очередность="
    std::string Purpose;           // "НазначениеПлатежа=", characters substituted
    std::string PaymentKind;       // "ВидПлатежа="
    std::string PayerInn;          // "ПлательщикИНН="
    std::string PayerKpp;          // "ПлательщикКПП="
    std::string PayerAccount;      // "ПлательщикРасчСчет="
    std::string PayerName;         // "Плательщик1=", characters substituted
    std::string PayerBic;          // "ПлательщикБИК="
    std::string PayerCorrAccount;  // "ПлательщикКорсчет="
    std::string PayerBank;         // "ПлательщикБанк1=", characters substituted
    std::string PayeeName;         // "Получатель1=", characters substituted
    std::string PayeeInn;          // "ПолучательИНН="
    std::string PayeeKpp;          // "ПолучательКПП="
    std::string PayeeAccount;      // "ПолучательРасчСчет="
    std::string PayeeBic;          // "ПолучательБИК="
    std::string PayeeCorrAccount;  // "ПолучательКорсчет="
    std::string PayeeBank;         // "ПолучательБанк1=", characters substituted
    std::string PayerStatus;       // "СтатусСоставителя=" (a payment to the budget gives it); not in the bank record
};

// Reads document docIndex into a fresh order: every line of the document is
// looked up among the keys of the field table, and a field whose key the
// document lacks stays empty. Raises IndexError(docIndex) when the layout has
// no such document.
TPaymentOrder ParseOrder(const ImportLines& lines, const DocumentLayout& layout, int docIndex);

// The same into an order of the caller's, whose strings keep their storage:
// a run that reads every document into one order makes no new string for
// any field once the first documents have been read.
void ReadOrder(const ImportLines& lines, const DocumentLayout& layout, int docIndex, TPaymentOrder& order);

// The bank's system does not take every 1251 letter: № becomes "N", Ё "Е" and
// ё "е"; every other byte is copied. The result has the length of the input.
std::string ConvertChars(std::string_view text);

// The same substitution done in place.
void ConvertCharsInPlace(std::string& text);

// A "Дата=" value dd.mm.yyyy as the order keeps it, ddmmyyyy: characters 1-2,
// 4-5 and 7-10 of it, fewer (or none) where the value is shorter, written
// into kept; returns its length (0 to 8).
std::size_t StoreDate(std::string_view value, char (&kept)[8]);

// A kept date ddmmyyyy as the details grid shows it, dd.mm.yyyy: characters
// 1-2, 3-4 and 5-8 of it with dots between, fewer where it is shorter.
std::string ShownDate(std::string_view docDate);
