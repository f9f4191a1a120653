#pragma once
// The exchange file the program has loaded and the document the user is on:
// the file's lines, its header values, where its documents lie, a summary of
// each, what the load found wrong with the file, the current document number
// and the current payment order.
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/DocumentValues.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/FileProblems.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/PaymentOrder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// No exchange file comes near this size; a larger file is refused unread.
inline constexpr std::uint64_t kMaxExchangeFileBytes = std::uint64_t(1) << 30;

// The file chosen is not an exchange file at all; what() tells the user why
// and what to do.
class NotAnExchangeFileError : public ExportError {
public:
    using ExportError::ExportError;
};

// Whoever looks at every document of a load (the requisite checks), given
// the lines and where the documents lie in them.
using DocumentsPass = std::function<void(const ImportLines& lines, const DocumentLayout& layout)>;

class LoadedFile {
public:
    // Reads the exchange file at path in place of the former one, turning it
    // into 1251 text first when it is written in another encoding. Whatever
    // fails, nothing of the former file stays: its lines, documents, layout
    // and current order are dropped first. Raises "Cannot open file %s" and
    // the other file errors, or NotAnExchangeFileError. pass, when given,
    // looks at every document once the file has been read, before the load
    // counts as done: what it raises fails the load.
    void Load(const std::string& path, const DocumentsPass& pass = {});

    // The same for contents already read from path.
    void LoadContents(const std::string& path, StampedContents contents, const DocumentsPass& pass = {});

    // A load has succeeded since the program started.
    bool HasLoaded() const { return hasLoaded_; }
    // The lines in memory have their documents located: the last load succeeded.
    bool IsMeasured() const { return measured_; }
    // The last load succeeded, of the file at importFile, and the file has not
    // been written since (its size and time of writing are the same).
    bool IsCurrentFor(const std::string& importFile) const;

    const std::string& Path() const { return path_; }
    // The size and time of writing the file had when it was read.
    const FileStamp& Stamp() const { return stamp_; }
    const ImportLines& Lines() const { return lines_; }
    const HeaderValues& Header() const { return header_; }
    const DocumentLayout& Layout() const { return layout_; }
    // Entry k belongs to document k.
    const std::vector<DocumentSummary>& Summaries() const { return summaries_; }
    const LoadFindings& Findings() const { return findings_; }

    // The figures of the layout (0 while nothing is loaded).
    int DocCount() const { return layout_.DocCount; }
    int DocStart() const { return layout_.DocStart; }
    int DocOffset() const { return layout_.DocOffset; }

    // The current document: its number, and the order read from it.
    int DocIndex = 0;
    const TPaymentOrder& CurrentOrder() const { return currentOrder_; }

    // Reads document DocIndex into the current order. A file that loaded
    // without any document has nothing to show: the order is emptied. Any
    // other missing document (nothing loaded, a failed load, a number past the
    // last) raises IndexError and leaves the order as it was.
    const TPaymentOrder& ParseDocument();

private:
    void Forget();

    std::string path_;
    FileStamp stamp_;
    ImportLines lines_;
    HeaderValues header_;
    DocumentLayout layout_;
    std::vector<DocumentSummary> summaries_;
    LoadFindings findings_;
    TPaymentOrder currentOrder_;
    bool hasLoaded_ = false;
    bool measured_ = false;
};
