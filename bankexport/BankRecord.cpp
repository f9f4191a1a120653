#include "bankexport/BankRecord.h"

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimmedView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsControl(text[begin])) ++begin;
    while (end > begin && IsControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A value, trimmed, with ";" written as ",", then its separator.
void AppendField(std::string& out, std::string_view value) {
    const std::size_t at = out.size();
    out.append(TrimmedView(value));
    for (std::size_t i = at; i < out.size(); ++i)
        if (out[i] == ';') out[i] = ',';
    out += ';';
}

constexpr char kPaymentKindMark[] = "\xFD";  // "э", whatever the document's "ВидПлатежа=" says
constexpr char kZeroFields[] = "0;0;0;0;0;0;0;0;";  // fields 27 to 34

}  // namespace

std::string TrimControls(std::string_view text) { return std::string(TrimmedView(text)); }

void AppendBankRecord(std::string& out, const TPaymentOrder& order) {
    AppendField(out, order.Amount);            // 1
    AppendField(out, order.Number);            // 2
    AppendField(out, order.DocDate);           // 3
    AppendField(out, order.CurrencyAmount);    // 4
    AppendField(out, order.DocKind);           // 5
    AppendField(out, {});                      // 6: payment type, never filled
    AppendField(out, order.Priority);          // 7
    AppendField(out, order.DocDate);           // 8: date the goods were received
    AppendField(out, order.Purpose);           // 9
    AppendField(out, {});                      // 10: state of the document
    AppendField(out, kPaymentKindMark);        // 11
    AppendField(out, order.PayerInn);          // 12
    AppendField(out, order.PayerAccount);      // 13
    AppendField(out, order.PayerName);         // 14
    AppendField(out, order.PayerBic);          // 15
    AppendField(out, order.PayerCorrAccount);  // 16
    AppendField(out, order.PayerBank);         // 17
    AppendField(out, order.PayeeInn);          // 18
    AppendField(out, order.PayeeAccount);      // 19
    AppendField(out, order.PayeeName);         // 20
    AppendField(out, order.PayeeBic);          // 21
    AppendField(out, order.PayeeCorrAccount);  // 22
    AppendField(out, order.PayeeBank);         // 23
    AppendField(out, order.DocDate);           // 24
    AppendField(out, order.PayerKpp);          // 25
    AppendField(out, order.PayeeKpp);          // 26
    out += kZeroFields;                        // 27-34
}

std::string BuildBankRecord(const TPaymentOrder& order) {
    std::string record;
    record.reserve(512);
    AppendBankRecord(record, order);
    return record;
}
