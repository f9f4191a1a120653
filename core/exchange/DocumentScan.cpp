#include "core/exchange/DocumentScan.h"

#include "core/base/Cp1251.h"
#include "core/base/OnThreads.h"
#include "core/base/Trim.h"
#include "core/exchange/LineKeys.h"
#include "core/exchange/OrderFields.h"

#include <algorithm>

namespace {

static_assert(sizeof(DocumentRange) <= 48, "a document's range is kept for every document of a file");

// The rows of the field table whose values the summary takes.
constexpr int kSection = static_cast<int>(RowOf(&TPaymentOrder::DocKind));  // "СекцияДокумент=": a document's first line and its kind
constexpr int kPayee = static_cast<int>(RowOf(&TPaymentOrder::PayeeName));  // the payee list's entry
constexpr int kNumber = static_cast<int>(RowOf(&TPaymentOrder::Number));
static_assert(kSection < static_cast<int>(kOrderFieldCount) && kPayee < static_cast<int>(kOrderFieldCount) &&
              kNumber < static_cast<int>(kOrderFieldCount));

// The keys of a bank statement, besides the field table's, numbered after its rows.
enum StatementKey : int {
    kStatementDate = static_cast<int>(kOrderFieldCount),  // "ДатаПоступило=", "ДатаСписано=" (a statement's entry)
    kBalance,  // keys that only a statement's account section gives
};

// Every key a scan looks up, each line's at most once: the field table's, numbered by row, and a statement's.
const KeyTable& ScanKeys() {
    static const KeyTable table([] {
        std::vector<std::pair<std::string, int>> keys = OrderFieldKeys();
        for (const char* key : {"ДатаПоступило=", "ДатаСписано="}) keys.emplace_back(Win1251(key), kStatementDate);
        for (const char* key : {"НачальныйОстаток=", "ВсегоПоступило=", "ВсегоСписано=", "КонечныйОстаток="})
            keys.emplace_back(Win1251(key), kBalance);
        return keys;
    }());
    return table;
}

// Only lines that begin with these letters can be the marks without "=".
constexpr char kCapitalKa = '\xCA';  // К: КонецДокумента, КонецФайла, КонецРасчСчет
constexpr char kCapitalEs = '\xD1';  // С: СекцияРасчСчет

// The marks without "=" that a line may start with.
struct Markers {
    std::string end = Win1251("КонецДокумента");
    std::string fileEnd = Win1251("КонецФайла");
    std::string accountSection = Win1251("СекцияРасчСчет");
    std::string accountEnd = Win1251("КонецРасчСчет");
};

const Markers& Marks() {
    static const Markers markers;
    return markers;
}

// The budget sign of each row of the field table, and its bit; 0 for a row without one.
struct RowSign {
    BudgetSign sign = BudgetSign::None;
    std::uint8_t bit = 0;
};
constexpr std::array<RowSign, kOrderFieldCount> RowSigns() {
    std::array<RowSign, kOrderFieldCount> signs{};
    for (std::size_t row = 0; row < kOrderFieldCount; ++row)
        if (kOrderFields[row].budgetSign != BudgetSign::None)
            signs[row] = {kOrderFields[row].budgetSign, BudgetSignBit(row)};
    return signs;
}
constexpr std::array<RowSign, kOrderFieldCount> kRowSigns = RowSigns();

// Sets or clears the budget sign of row of the field table: a later line of
// the key overrides an earlier one, as it does for the order's value. The
// values are judged as the bank record writes them: trimmed.
void NoteSign(DocumentRange& range, const RowSign& row, std::string_view value) {
    const bool given = GivesBudgetSign(row.sign, TrimmedControls(value));
    range.budgetSigns = static_cast<std::uint8_t>(given ? range.budgetSigns | row.bit : range.budgetSigns & ~row.bit);
}

}  // namespace

// No payment order is shorter than this; the room made for documents is for this size.
constexpr std::size_t kShortestDocumentGuess = 256;

DocumentScan::DocumentScan(std::size_t textSize) {
    layout_.documents.reserve(textSize / kShortestDocumentGuess);
    summaries_.reserve(textSize / kShortestDocumentGuess);
}

void DocumentScan::Line(std::size_t a, std::string_view line) {
    const std::string_view key = LineKey(line);
    const int found = key.empty() ? KeyTable::kNone : ScanKeys().Find(key);
    if (found == kSection) {
        OpenDocument(a, line.substr(key.size()));
        return;
    }
    if (!line.empty() && (line[0] == kCapitalKa || line[0] == kCapitalEs)) {
        NoteMarker(a, line, key, found);
        return;
    }
    if (inAccount_ && found == kBalance) accountHasBalance_ = true;
    if (open_ && found != KeyTable::kNone) NoteDocumentValue(a, found, line.substr(key.size()));
}

void DocumentScan::NoteMarker(std::size_t a, std::string_view line, std::string_view key, int found) {
    const Markers& m = Marks();
    if (StartsWith(line, m.end)) {
        if (layout_.DocOffset == 0) layout_.DocOffset = static_cast<int>(a) - layout_.DocStart + 1;
        if (open_) CloseDocument(a, DocumentEnd::EndLine);
        return;
    }
    if (StartsWith(line, m.fileEnd)) {
        layout_.hasFileEnd = true;
    } else if (StartsWith(line, m.accountSection)) {
        inAccount_ = true;
        accountHasBalance_ = false;
    } else if (inAccount_ && StartsWith(line, m.accountEnd)) {
        if (accountHasBalance_) ++layout_.accountSectionsWithBalances;
        inAccount_ = false;
    } else if (inAccount_ && found == kBalance) {
        accountHasBalance_ = true;
    }
    if (open_ && found != KeyTable::kNone) NoteDocumentValue(a, found, line.substr(key.size()));
}

void DocumentScan::OpenDocument(std::size_t a, std::string_view kind) {
    if (open_) CloseDocument(a - 1, DocumentEnd::NextSection);
    DocumentRange& range = layout_.documents.emplace_back();
    range.first = range.last = a;
    range.fieldsIndexed = true;
    range.fieldLines.fill(kNoFieldLine);
    range.fieldLines[kSection] = 0;
    DocumentSummary& summary = summaries_.emplace_back();
    summary.kind = TrimmedControls(kind);
    open_ = true;
    ++layout_.DocCount;
    if (!found_) layout_.DocStart = static_cast<int>(a);
    found_ = true;
    layout_.hasFileEnd = false;
}

void DocumentScan::CloseDocument(std::size_t last, DocumentEnd end) {
    layout_.documents.back().last = last;
    layout_.documents.back().end = end;
    open_ = false;
}

void DocumentScan::NoteDocumentValue(std::size_t a, int key, std::string_view value) {
    DocumentSummary& summary = summaries_.back();
    if (key == kStatementDate) {
        if (!TrimmedControls(value).empty()) layout_.documents.back().hasStatementDate = true;
        return;
    }
    if (key >= static_cast<int>(kOrderFieldCount)) return;
    DocumentRange& range = layout_.documents.back();
    if (key == kPayee) summary.payee = value;
    if (key == kNumber) summary.number = TrimmedControls(value);
    if (const RowSign& sign = kRowSigns[static_cast<std::size_t>(key)]; sign.bit) NoteSign(range, sign, value);
    const std::size_t offset = a - range.first;
    if (offset < kNoFieldLine)
        range.fieldLines[static_cast<std::size_t>(key)] = static_cast<std::uint8_t>(offset);
    else
        range.fieldsIndexed = false;
}

DocumentLayout DocumentScan::TakeLayout(std::size_t lineCount) {
    if (open_) CloseDocument(lineCount - 1, DocumentEnd::EndOfFile);
    if (inAccount_ && accountHasBalance_) ++layout_.accountSectionsWithBalances;
    inAccount_ = false;
    return std::move(layout_);
}

bool DocumentScan::Append(DocumentScan&& later) {
    if (inAccount_ || !later.found_) return false;
    DocumentLayout& next = later.layout_;
    if (open_) CloseDocument(next.documents.front().first - 1, DocumentEnd::NextSection);
    if (!found_) layout_.DocStart = next.DocStart;
    // The later scan counted its first end line from its own first document.
    if (layout_.DocOffset == 0 && next.DocOffset != 0)
        layout_.DocOffset = next.DocOffset + next.DocStart - layout_.DocStart;
    layout_.DocCount += next.DocCount;
    layout_.hasFileEnd = next.hasFileEnd;  // it begins with a document: only its own marks count
    layout_.accountSectionsWithBalances += next.accountSectionsWithBalances;
    layout_.documents.insert(layout_.documents.end(), next.documents.begin(), next.documents.end());
    summaries_.insert(summaries_.end(), later.summaries_.begin(), later.summaries_.end());
    found_ = true;
    open_ = later.open_;
    inAccount_ = later.inAccount_;
    accountHasBalance_ = later.accountHasBalance_;
    later = DocumentScan();  // its memory goes back at once, before the next one is taken
    return true;
}

DocumentValues ValuesOfDocument(const ImportLines& lines, const DocumentRange& document) {
    DocumentValues values;
    if (document.fieldsIndexed) {
        // The rows do not come in the order of their lines, and a document
        // read long after the load is no longer in the cache: it is fetched
        // whole first, in one go.
        lines.Prefetch(document.first, document.last);
        static const auto keyLengths = [] {
            std::array<std::size_t, kOrderFieldCount> lengths{};
            for (std::size_t row = 0; row < kOrderFieldCount; ++row)
                if (kOrderFields[row].key) lengths[row] = Win1251(kOrderFields[row].key).size();
            return lengths;
        }();
        for (std::size_t row = 0; row < kOrderFieldCount; ++row) {
            const std::uint8_t offset = document.fieldLines[row];
            if (offset != kNoFieldLine && kOrderFields[row].key)
                values.fields[row] = lines.LineUnchecked(document.first + offset).substr(keyLengths[row]);
        }
        return values;
    }
    const KeyTable& keys = ScanKeys();
    for (std::size_t a = document.first; a <= document.last; ++a) {
        const std::string_view line = lines.LineUnchecked(a);
        const std::string_view key = LineKey(line);
        const int found = key.empty() ? KeyTable::kNone : keys.Find(key);
        if (found >= 0 && found < static_cast<int>(kOrderFieldCount))
            values.fields[static_cast<std::size_t>(found)] = line.substr(key.size());
    }
    return values;
}

ScannedDocuments ScanDocuments(const ImportLines& lines) {
    DocumentScan scan(lines.Text().size());
    for (std::size_t a = 0; a < lines.Count(); ++a) scan.Line(a, lines.LineUnchecked(a));
    ScannedDocuments scanned;
    scanned.layout = scan.TakeLayout(lines.Count());
    scanned.summaries = scan.TakeSummaries();
    return scanned;
}

std::vector<std::size_t> StretchCuts(std::string_view text, int stretches) {
    static const std::string section = Win1251(kOrderFields[kSection].key);
    std::vector<std::size_t> cuts{0};
    for (int k = 1; k < stretches; ++k) {
        std::size_t from = std::max(text.size() / static_cast<std::size_t>(stretches) * static_cast<std::size_t>(k),
                                    cuts.back() + 1);
        for (std::size_t at; (at = text.find(section, from)) != std::string_view::npos; from = at + 1) {
            if (text[at - 1] == '\n' || text[at - 1] == '\r') {  // a line starts there
                cuts.push_back(at);
                break;
            }
        }
        if (cuts.size() != static_cast<std::size_t>(k) + 1) break;  // no section line left
    }
    return cuts;
}

ScannedText ScanText(ByteBuffer text, int threads) {
    const std::vector<std::size_t> cuts = StretchCuts(text.view(), std::max(threads, 1));
    std::vector<DocumentScan> scans;
    scans.reserve(cuts.size());
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        // The first scan makes room for all the documents: the others are appended to it.
        const std::size_t end = k + 1 < cuts.size() ? cuts[k + 1] : text.size();
        scans.emplace_back(k == 0 ? text.size() : end - cuts[k]);
    }
    ScannedText scanned;
    DocumentScan& whole = scans.front();
    scanned.lines = ImportLines::FromTextInStretches(std::move(text), cuts, scans);
    for (std::size_t k = 1; k < scans.size(); ++k) {
        if (!whole.Append(std::move(scans[k]))) {  // a stretch's lines mean what the lines before them say
            ScannedDocuments again = ScanDocuments(scanned.lines);
            scanned.layout = std::move(again.layout);
            scanned.summaries = std::move(again.summaries);
            return scanned;
        }
    }
    scanned.layout = whole.TakeLayout(scanned.lines.Count());
    scanned.summaries = whole.TakeSummaries();
    return scanned;
}

int ScanThreadsFor(std::size_t size) {
    // Below this a thread costs more to start than it saves.
    constexpr std::size_t kBytesPerThread = 4u << 20;
    constexpr int kMostThreads = 8;  // more gained little on a machine of fifteen processors
    return ThreadsWorthFor(size, kBytesPerThread, kMostThreads);
}
