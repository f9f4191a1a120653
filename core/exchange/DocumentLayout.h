#pragma once
// Where the document sections of an exchange file lie, and the payee list.
//
// Documents are located by their section lines: document k begins at the k-th
// line (from index 1 on) that starts with "СекцияДокумент=" and ends at the
// first later line that starts with "КонецДокумента"; when another section
// line or the end of the file comes first, it ends just before that.
#include "core/exchange/ImportLines.h"

#include <cstddef>
#include <string>
#include <vector>

struct DocumentRange {
    std::size_t first;  // the "СекцияДокумент=" line
    std::size_t last;   // the "КонецДокумента" line, or the line before the next section or the file's last line
};

struct DocumentLayout {
    // The three figures the document panel shows (display only):
    int DocCount = 0;   // lines from index 1 on that start with "СекцияДокумент="
    int DocStart = 0;   // index of the first of them; 0 when there is none
    int DocOffset = 0;  // index of the first line from 1 on that starts with "КонецДокумента", less
                        // DocStart as it stood at that line, plus 1; 0 when there is none
    std::vector<DocumentRange> documents;  // one per section line, in file order
};

DocumentLayout MeasureLayout(const ImportLines& lines);

// Entry k is the value of document k's own "Получатель1=" line (the last one
// if it has several), unchanged, or empty when it has none.
std::vector<std::string> PayeeList(const ImportLines& lines, const DocumentLayout& layout);

// The log line of a load, without its time stamp:
// " - загружено N платежных документов".
std::string LoadedLogLine(int docCount);
