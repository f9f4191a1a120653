#include "fuzz/FuzzBody.h"

#include "core/bankexport/BankRecord.h"
#include "core/base/Errors.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/LoadedFile.h"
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

    ScanHeader(lines, [&](HeaderField, std::string_view value) {
        if (HasLineBreak(value)) throw std::logic_error("a header value holds a line end");
    });

    const DocumentLayout layout = MeasureLayout(lines);
    if (layout.DocCount != static_cast<int>(layout.documents.size())) return "DocCount differs from the documents found";
    if (layout.documents.empty() && layout.DocStart != 0) return "DocStart without documents";
    if (!layout.documents.empty() && static_cast<std::size_t>(layout.DocStart) != layout.documents.front().first)
        return "DocStart is not the first document's line";
    std::size_t next = 0;
    for (const DocumentRange& document : layout.documents) {
        if (document.first < next || document.last < document.first || document.last >= lines.Count())
            return "document range out of order or outside the lines";
        next = document.last + 1;
    }

    if (PayeeList(lines).size() != layout.documents.size()) return "payee list has the wrong length";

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

bool SameRange(const DocumentRange& a, const DocumentRange& b) {
    return a.first == b.first && a.last == b.last && a.end == b.end && a.hasStatementDate == b.hasStatementDate &&
           a.budgetSigns == b.budgetSigns &&
           a.fieldsIndexed == b.fieldsIndexed && (!a.fieldsIndexed || a.fieldLines == b.fieldLines);
}

// The text scanned in stretches on several threads must give what one thread gives.
std::string CheckScanOnThreads(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // the scan's text holds no NUL
    const ScannedText alone = ScanText(ByteBuffer(text), 1);
    const ScannedText shared = ScanText(ByteBuffer(text), 3);
    if (shared.lines.Count() != alone.lines.Count()) return "threads split another number of lines";
    for (std::size_t i = 0; i < alone.lines.Count(); ++i)
        if (shared.lines.Line(i) != alone.lines.Line(i)) return "threads split line " + std::to_string(i) + " otherwise";
    const DocumentLayout& a = alone.layout;
    const DocumentLayout& b = shared.layout;
    if (a.DocCount != b.DocCount || a.DocStart != b.DocStart || a.DocOffset != b.DocOffset ||
        a.hasFileEnd != b.hasFileEnd || a.accountSectionsWithBalances != b.accountSectionsWithBalances ||
        a.documents.size() != b.documents.size() || alone.summaries.size() != shared.summaries.size())
        return "threads found another layout";
    for (std::size_t k = 0; k < a.documents.size(); ++k) {
        const DocumentSummary& x = alone.summaries[k];
        const DocumentSummary& y = shared.summaries[k];
        if (!SameRange(a.documents[k], b.documents[k]) || x.payee != y.payee || x.number != y.number ||
            x.kind != y.kind)
            return "threads found document " + std::to_string(k) + " otherwise";
    }
    return {};
}

// The whole load as the program does it: the encoding found, the text
// converted, refused or judged. A refusal is an answer, not a fault.
std::string CheckLoad(const std::uint8_t* data, std::size_t size) {
    LoadedFile file;
    DocumentChecks checks(CalendarDate{2026, 12, 20});
    try {
        file.LoadContents("input.txt", StampedContents{ByteBuffer(std::string_view(reinterpret_cast<const char*>(data), size)), {}},
                          checks.Pass());
    } catch (const NotAnExchangeFileError&) {
        return {};
    }
    if (file.Summaries().size() != file.Layout().documents.size()) return "a summary per document";
    if (checks.Count() != static_cast<int>(file.Layout().documents.size())) return "a verdict per document";
    if (checks.DocumentsWithErrors() + checks.DocumentsWithWarningsOnly() > checks.Count()) return "more documents counted than checked";
    for (const FileProblem& problem : file.Findings().problems)
        for (const int k : problem.documents)
            if (k < 0 || k >= file.DocCount()) return "a finding names a document that does not exist";
    const ExportGate gate = GateBeforeExport(file.Findings(), file.Summaries(), [](int) { return true; });
    if (gate.refusal && gate.refusal->empty()) return "a refusal without a reason";
    (void)LoadFindingsMessage(file.Path(), file.Findings());
    for (int k = 0; k < file.DocCount(); ++k) {
        file.DocIndex = k;
        file.ParseDocument();
    }
    return {};
}

}  // namespace

std::string CheckExchangeInput(const std::uint8_t* data, std::size_t size) {
    try {
        std::string fault = Check(data, size);
        if (fault.empty()) fault = CheckScanOnThreads(data, size);
        if (fault.empty()) fault = CheckLoad(data, size);
        return fault;
    } catch (const std::exception& error) {
        return std::string("unexpected error: ") + error.what();
    }
}
