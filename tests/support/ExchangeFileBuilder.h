#pragma once
// Exchange files for tests and benchmarks, built line by line in 1251: the
// header, payment orders from a few values (a payment to the budget's
// requisites and a statement's dates among them, each by its name) or from raw
// lines, the section end lines and "КонецФайла" where wanted, with CR LF, LF
// or CR line ends. Every key is written in 1251 here; every value given is
// 1251 text, as the core reads it: tests convert their UTF-8 literals with
// Win1251.
#include "core/base/Cp1251.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LineEnd { CrLf, Lf, Cr };

std::string_view LineEndText(LineEnd lineEnd);

// Lines 0 to 10 of a file: the function line and ten header keys, in this order.
struct ExchangeHeaderValues {
    std::string function = "1CClientBankExchange";
    std::string formatVersion = "1.02";
    std::string encoding = "Windows";
    std::string sender = Win1251("Бухгалтерия предприятия");
    std::string recipient;
    std::string creationDate = "20.12.2026";
    std::string creationTime = "09:41:07";
    std::string periodStart = "20.12.2026";
    std::string periodEnd = "20.12.2026";
    std::string account = "40702810000000001234";
    std::string document = Win1251("Платежное поручение");
};

// A payment order of 24 lines (section line and end line included) as the
// accounting program writes a plain one. The payer's and the payee's account
// each fill both of their account lines. The defaults pass every requisite
// check: the accounts' control keys agree with their (made-up) BICs, the
// INNs have their check digits.
struct PaymentOrderValues {
    std::string kind = Win1251("Платежное поручение");
    std::string number = "1";
    std::string date = "20.12.2026";
    std::string amount = "100.00";
    std::string payerAccount = "40702810000000001234";
    std::string payer = Win1251("ООО \"Ромашка\"");
    std::string payerInn = "7701000001";
    std::string payerKpp = "770101001";
    std::string payerBank = Win1251("АКБ \"Талва\"");
    std::string payerBic = "044599901";
    std::string payerCorrAccount = "30101810000000000901";
    std::string payeeAccount = "40702810300000005678";
    std::string payee = Win1251("ООО \"Альфа\"");
    std::string payeeInn = "7702000004";
    std::string payeeKpp = "770201001";
    std::string payeeBank = Win1251("ПАО Банк");
    std::string payeeBic = "044599902";
    std::string payeeCorrAccount = "30101810300000000902";
    std::string paymentKind = Win1251("электронно");
    std::string priority = "5";
    // None: "Оплата по счету <number>", each order paying an invoice of its own, as
    // 1С writes them; orders alike in all but their number are repeats of one payment.
    std::optional<std::string> purpose;
    // A payment to the budget's own requisites, each written after the
    // purpose, in this order, when it is given (an empty one as its key alone).
    std::optional<std::string> payerStatus;  // "СтатусСоставителя", "01"
    std::optional<std::string> kbk;          // "ПоказательКБК", the budget classification code
    std::optional<std::string> oktmo;        // the ОКТМО, which the exchange file keeps under "ОКАТО"
    // A bank statement's entry gives these after them: the days the money came in or went out.
    std::optional<std::string> creditedOn;  // "ДатаПоступило"
    std::optional<std::string> debitedOn;   // "ДатаСписано"
    std::vector<std::string> extraLines;    // raw lines after all of them (FieldLine makes one)
    bool endLine = true;                    // "КонецДокумента"
};

// The Federal Treasury's accounts, which mark a payment to the budget, as the
// tax service publishes them for the single tax payment: its payee's account
// is a treasury account (03…), its bank's corr. account the single treasury
// account (40102…).
inline const std::string kTreasuryAccount = "03100643000000018500";
inline const std::string kSingleTreasuryAccount = "40102810445370000059";
inline const std::string kTreasuryBic = "017003983";

// An order of the builder's defaults with its own number and amount.
PaymentOrderValues NumberedOrder(const char* number, const char* amount);

// The single tax payment (ЕНП) as the tax service publishes its requisites:
// the treasury's accounts, the payer's status "01", its КБК and ОКТМО "0".
PaymentOrderValues SingleTaxPayment();

// "key=value", the line of a key (ExchangeKeys.h) for PaymentOrderValues::extraLines.
std::string FieldLine(std::string_view key, std::string_view value);

class ExchangeFileBuilder {
public:
    explicit ExchangeFileBuilder(LineEnd lineEnd = LineEnd::CrLf);

    // Room for about this many bytes, so that a large file is not copied as it grows.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }

    // A line as it stands.
    ExchangeFileBuilder& Line(std::string_view text);
    // "key=value".
    ExchangeFileBuilder& Field(std::string_view key, std::string_view value);

    ExchangeFileBuilder& Header(const ExchangeHeaderValues& header = {});
    // "СекцияРасчСчет": the header's period and account, then "КонецРасчСчет".
    ExchangeFileBuilder& AccountSection(const ExchangeHeaderValues& header = {});
    ExchangeFileBuilder& Order(const PaymentOrderValues& order);
    // "СекцияДокумент=kind", for a document whose lines the caller writes.
    ExchangeFileBuilder& DocumentStart(std::string_view kind);
    ExchangeFileBuilder& DocumentEnd();  // "КонецДокумента"
    ExchangeFileBuilder& FileEnd();      // "КонецФайла"

    // The file's bytes; without the last line's line end if endLast is false.
    // The builder is empty afterwards.
    std::string Take(bool endLast = true);

private:
    std::string_view lineEnd_;
    std::string text_;
};

// The header, one payment order per entry and "КонецФайла".
std::string ExchangeFileOf(const std::vector<PaymentOrderValues>& orders, LineEnd lineEnd = LineEnd::CrLf);
