#pragma once
// The exchange file the program has loaded and the document the user is on:
// the file's lines, its header values, where its documents lie, the payee
// list, the current document number and the current payment order.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/PaymentOrder.h"

#include <string>
#include <vector>

class LoadedFile {
public:
    // Reads the exchange file at path in place of the former one. Whatever
    // fails, nothing of the former file can be read any more: its lines and
    // documents are dropped first. Header() then holds what the header scan of
    // this file found before the failure (nothing when the file could not be
    // read); the layout figures change only once a layout has been measured.
    // Raises "Cannot open file %s" or the header scan's IndexError.
    void Load(const std::string& path);

    // A load has succeeded since the program started.
    bool HasLoaded() const { return hasLoaded_; }
    // The lines in memory have their documents located: the last load succeeded.
    bool IsMeasured() const { return measured_; }

    const ImportLines& Lines() const { return lines_; }
    const HeaderValues& Header() const { return header_; }
    const DocumentLayout& Layout() const { return layout_; }
    // Entry k belongs to document k.
    const std::vector<std::string>& Payees() const { return payees_; }

    // The figures of the last measured layout.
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
    ImportLines lines_;
    HeaderValues header_;
    DocumentLayout layout_;
    std::vector<std::string> payees_;
    TPaymentOrder currentOrder_;
    bool hasLoaded_ = false;
    bool measured_ = false;
};
