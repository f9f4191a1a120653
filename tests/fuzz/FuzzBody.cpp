#include "fuzz/FuzzBody.h"

#include "core/bankexport/BankRecord.h"
#include "core/base/Errors.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/PaymentOrder.h"

#include <algorithm>
#include <exception>

namespace {

bool HasLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string Check(const std::uint8_t* data, std::size_t size) {
    const ImportLines lines = ImportLines::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines.Line(i);
        if (HasLineBreak(line)) return "line " + std::to_string(i) + " holds a line end or NUL";
        total += line.size() + 1;
    }
    if (total > size + 1) return "the lines hold more bytes than the input";

    bool headerFailed = false;
    try {
        ScanHeader(lines, [&](HeaderField, std::string_view value) {
            if (HasLineBreak(value)) throw std::logic_error("a header value holds a line end");
        });
    } catch (const IndexError&) {
        headerFailed = true;
    }
    if (headerFailed != (lines.Count() < 11)) return "header scan failed on a file of " + std::to_string(lines.Count()) + " lines";

    const DocumentLayout layout = MeasureLayout(lines);
    if (layout.DocCount != static_cast<int>(layout.documents.size())) return "DocCount differs from the documents found";
    if ((layout.DocStart != 0) != !layout.documents.empty()) return "DocStart without documents, or none with";
    if (!layout.documents.empty() && static_cast<std::size_t>(layout.DocStart) != layout.documents.front().first)
        return "DocStart is not the first document's line";
    std::size_t next = 1;
    for (const DocumentRange& document : layout.documents) {
        if (document.first < next || document.last < document.first || document.last >= lines.Count())
            return "document range out of order or outside the lines";
        next = document.last + 1;
    }

    if (PayeeList(lines, layout).size() != layout.documents.size()) return "payee list has the wrong length";

    for (int k = 0; k < layout.DocCount; ++k) {
        const TPaymentOrder order = ParseOrder(lines, layout, k);
        if (order.CurrencyAmount != "0") return "currency amount not set";
        const std::string record = BuildBankRecord(order);
        if (std::count(record.begin(), record.end(), ';') != kBankRecordFields)
            return "record " + std::to_string(k) + " does not have 34 fields";
        if (HasLineBreak(record)) return "record " + std::to_string(k) + " holds a line end";
    }
    try {
        ParseOrder(lines, layout, layout.DocCount);
        return "a document past the last one was parsed";
    } catch (const IndexError&) {
    }
    return {};
}

}  // namespace

std::string CheckExchangeInput(const std::uint8_t* data, std::size_t size) {
    try {
        return Check(data, size);
    } catch (const std::exception& error) {
        return std::string("unexpected error: ") + error.what();
    }
}
