#include "core/bankexport/BankRecord.h"

#include "core/exchange/ByteScan.h"

#include <cstring>
#include <iterator>

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) <= 32; }

constexpr char kPaymentKindMark[] = "\xFD";  // "э", whatever the document's "ВидПлатежа=" says
constexpr char kZeroFields[] = "0;0;0;0;0;0;0;0;";  // fields 27 to 34

}  // namespace

std::string_view TrimmedControls(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsControl(text[begin])) ++begin;
    while (end > begin && IsControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string TrimControls(std::string_view text) { return std::string(TrimmedControls(text)); }

void AppendBankRecord(std::string& out, const TPaymentOrder& order) {
    const std::string_view fields[] = {
        order.Amount,            // 1
        order.Number,            // 2
        order.DocDate,           // 3
        order.CurrencyAmount,    // 4
        order.DocKind,           // 5
        {},                      // 6: payment type, never filled
        order.Priority,          // 7
        order.DocDate,           // 8: date the goods were received
        order.Purpose,           // 9
        {},                      // 10: state of the document
        kPaymentKindMark,        // 11
        order.PayerInn,          // 12
        order.PayerAccount,      // 13
        order.PayerName,         // 14
        order.PayerBic,          // 15
        order.PayerCorrAccount,  // 16
        order.PayerBank,         // 17
        order.PayeeInn,          // 18
        order.PayeeAccount,      // 19
        order.PayeeName,         // 20
        order.PayeeBic,          // 21
        order.PayeeCorrAccount,  // 22
        order.PayeeBank,         // 23
        order.DocDate,           // 24
        order.PayerKpp,          // 25
        order.PayeeKpp,          // 26
    };
    constexpr std::size_t kFields = std::size(fields);
    std::string_view trimmed[kFields];
    std::size_t length = 0;
    for (std::size_t i = 0; i < kFields; ++i) {
        trimmed[i] = TrimmedControls(fields[i]);
        length += trimmed[i].size();
    }
    // The values first, then every ";" among them made a ",", then the separators.
    const std::size_t at = out.size();
    out.resize(at + length + kFields);
    char* const record = out.data() + at;
    std::size_t separators[kFields];
    char* p = record;
    for (std::size_t i = 0; i < kFields; ++i) {
        // An empty view may have no data at all, and memcpy must never be given a null pointer.
        if (!trimmed[i].empty()) std::memcpy(p, trimmed[i].data(), trimmed[i].size());
        p += trimmed[i].size();
        separators[i] = static_cast<std::size_t>(p - record);
        *p++ = ',';
    }
    const std::size_t n = length + kFields;
    for (std::size_t i = bytescan::FindByte(record, n, ';'); i < n;
         i = i + 1 + bytescan::FindByte(record + i + 1, n - i - 1, ';'))
        record[i] = ',';
    for (const std::size_t separator : separators) record[separator] = ';';
    out += kZeroFields;  // 27-34
}

std::string BuildBankRecord(const TPaymentOrder& order) {
    std::string record;
    record.reserve(512);
    AppendBankRecord(record, order);
    return record;
}
