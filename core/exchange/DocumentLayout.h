#pragma once
// Where the document sections of an exchange file lie, what marks the file
// carries besides them, and a short summary of every document.
//
// Documents are located by their section lines: document k begins at the k-th
// line that starts with "СекцияДокумент=" (line 0 included) and ends at the
// first later line that starts with "КонецДокумента"; when another section
// line or the end of the file comes first, it ends just before that.
#include "core/exchange/ImportLines.h"
#include "core/exchange/OrderFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What ended a document's lines.
enum class DocumentEnd : std::uint8_t {
    EndLine,      // its "КонецДокумента"
    NextSection,  // the next "СекцияДокумент=" came first
    EndOfFile,    // the file ended inside it
};

inline constexpr std::uint8_t kNoFieldLine = 0xFF;

// The rows of the field table before row that give a budget sign.
constexpr int BudgetSignsBefore(std::size_t row) {
    int signs = 0;
    for (std::size_t r = 0; r < row; ++r) signs += kOrderFields[r].budgetSign != BudgetSign::None;
    return signs;
}
static_assert(BudgetSignsBefore(kOrderFieldCount) <= 8, "a document keeps a bit for each budget sign: eight at most");

// The bit of a document's budget signs that row of the field table (one with
// a BudgetSign) sets: the rows with signs are numbered in the table's order.
constexpr std::uint8_t BudgetSignBit(std::size_t row) {
    return static_cast<std::uint8_t>(1u << BudgetSignsBefore(row));
}

struct DocumentRange {
    std::size_t first;  // the "СекцияДокумент=" line
    std::size_t last;   // the "КонецДокумента" line, or the line before the next section or the file's last line
    DocumentEnd end = DocumentEnd::EndLine;
    bool hasStatementDate = false;  // a "ДатаПоступило=" or "ДатаСписано=" with a date: a statement's entry
    std::uint8_t budgetSigns = 0;   // the BudgetSignBit of each sign its lines give (a scan notes them)
    // Where each row's key stands, counted in lines from first (the last line
    // where there are several), so that an order is read without looking its
    // lines up again; kNoFieldLine where the document lacks the key. Only
    // when fieldsIndexed (a scan indexes them): a range made otherwise, or a
    // document of more than 254 lines (payment orders have some 35 to 60), is
    // read line by line instead. A byte a row keeps the file's 100,000
    // documents at 48 bytes each.
    bool fieldsIndexed = false;
    std::array<std::uint8_t, kOrderFieldCount> fieldLines{};
};

struct DocumentLayout {
    // The three figures the document panel shows (display only):
    int DocCount = 0;   // lines that start with "СекцияДокумент="
    int DocStart = 0;   // index of the first of them; 0 when there is none
    int DocOffset = 0;  // index of the first line that starts with "КонецДокумента", less
                        // DocStart as it stood at that line, plus 1; 0 when there is none
    std::vector<DocumentRange> documents;  // one per section line, in file order

    // Marks of the file as a whole:
    bool hasFileEnd = false;             // a line starting with "КонецФайла" after the last document began
    int accountSectionsWithBalances = 0;  // "СекцияРасчСчет" sections that give balances or turnovers (statements do)
};

// What the program needs to know of each document besides its order. The
// texts are views into the lines the document was read from.
struct DocumentSummary {
    std::string_view payee;   // its own "Получатель1=" value (the last one if several), unchanged, or empty
    std::string_view number;  // its "Номер=" value (the last one), trimmed
    std::string_view kind;    // its section line's value, trimmed ("Платежное поручение")
};

// The layout of lines already split (DocumentScan).
DocumentLayout MeasureLayout(const ImportLines& lines);

// The payee list alone: entry k is document k's payee, as in its summary.
std::vector<std::string> PayeeList(const ImportLines& lines);

// The log line of a load, without its time stamp, agreed with the count:
// " - загружен 1 платежный документ", " - загружено 3 платежных документа",
// " - загружено 7 платежных документов".
std::string LoadedLogLine(int docCount);
