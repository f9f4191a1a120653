#pragma once
// The load's one pass over an exchange file: as the text is split into lines,
// each line is looked up once and the layout measured, every document
// summarized and the line of each of its requisites noted.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/DocumentValues.h"
#include "core/exchange/ImportLines.h"

#include <cstddef>
#include <string_view>
#include <vector>

class DocumentScan {
public:
    // textSize, when known, makes room for as many documents as a text of
    // that size could hold, in address space only (pages never written are
    // never given memory), so that nothing is copied as the documents come.
    explicit DocumentScan(std::size_t textSize = 0);
    void Line(std::size_t index, std::string_view line);
    // Once every one of lineCount lines has been given.
    DocumentLayout TakeLayout(std::size_t lineCount);
    std::vector<DocumentSummary> TakeSummaries() { return std::move(summaries_); }

    // Takes over the scan of the lines just after this one's, which begin
    // with a document's section line, as if this scan had gone on through
    // them; later is left empty. Returns false, taking nothing, where this
    // scan ends inside an account section: what the later lines mean then
    // depends on it, and they must be scanned again after this scan's lines.
    bool Append(DocumentScan&& later);

private:
    void OpenDocument(std::size_t index, std::string_view kind);
    void CloseDocument(std::size_t last, DocumentEnd end);
    void NoteDocumentValue(std::size_t index, int key, std::string_view value);
    void NoteMarker(std::size_t index, std::string_view line, std::string_view key, int found);

    DocumentLayout layout_;
    std::vector<DocumentSummary> summaries_;
    bool open_ = false;       // a document has begun and not yet ended
    bool found_ = false;      // a section line has been seen
    bool inAccount_ = false;  // inside a "СекцияРасчСчет"
    bool accountHasBalance_ = false;
};

struct ScannedDocuments {
    DocumentLayout layout;
    std::vector<DocumentSummary> summaries;  // entry k belongs to document k; views into the lines
};

// The same for lines already split.
ScannedDocuments ScanDocuments(const ImportLines& lines);

// The load's pass over text (which holds no NUL byte): its lines, where its
// documents lie and what each is, on up to threads threads, each splitting
// and scanning a stretch of the text that begins at a document's section line.
struct ScannedText {
    ImportLines lines;
    DocumentLayout layout;
    std::vector<DocumentSummary> summaries;
};
ScannedText ScanText(ByteBuffer text, int threads);
// Where ScanText cuts text for about stretches threads: 0, then the starts of
// the section lines found from evenly spaced offsets on (fewer where the text
// has fewer section lines).
std::vector<std::size_t> StretchCuts(std::string_view text, int stretches);
// The threads worth using for scanning a text of size bytes on this machine.
int ScanThreadsFor(std::size_t size);

// The values a scan handed over for document, taken again from the lines it
// found: straight from the noted lines where the scan indexed them, else
// looked up line by line. document is one of the scan's layout of lines.
DocumentValues ValuesOfDocument(const ImportLines& lines, const DocumentRange& document);
