#pragma once
// Where the document sections of an exchange file lie, what marks the file
// carries besides them, and a short summary of every document.
//
// Documents are located by their section lines: document k begins at the k-th
// line that starts with "СекцияДокумент=" (line 0 included) and ends at the
// first later line that starts with "КонецДокумента"; when another section
// line or the end of the file comes first, it ends just before that.
#include "core/exchange/ImportLines.h"

#include <cstddef>
#include <string>
#include <vector>

// What ended a document's lines.
enum class DocumentEnd {
    EndLine,      // its "КонецДокумента"
    NextSection,  // the next "СекцияДокумент=" came first
    EndOfFile,    // the file ended inside it
};

struct DocumentRange {
    std::size_t first;  // the "СекцияДокумент=" line
    std::size_t last;   // the "КонецДокумента" line, or the line before the next section or the file's last line
    DocumentEnd end = DocumentEnd::EndLine;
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

DocumentLayout MeasureLayout(const ImportLines& lines);

// What the program needs to know of each document besides its order.
struct DocumentSummary {
    std::string payee;   // its own "Получатель1=" value (the last one if several), unchanged, or empty
    std::string number;  // its "Номер=" value, trimmed
    std::string kind;    // its section line's value, trimmed ("Платежное поручение")
    bool hasStatementDate = false;  // a "ДатаПоступило=" or "ДатаСписано=" with a date: a statement's entry
};

std::vector<DocumentSummary> SummarizeDocuments(const ImportLines& lines, const DocumentLayout& layout);

// The payee list alone: entry k is document k's payee, as in its summary.
std::vector<std::string> PayeeList(const ImportLines& lines, const DocumentLayout& layout);

// The log line of a load, without its time stamp:
// " - загружено N платежных документов".
std::string LoadedLogLine(int docCount);
