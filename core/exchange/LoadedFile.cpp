#include "core/exchange/LoadedFile.h"

void LoadedFile::Load(const std::string& path) {
    lines_ = ImportLines();
    layout_.documents.clear();
    payees_.clear();
    measured_ = false;
    header_ = HeaderValues();

    lines_ = LoadImportLines(path);
    ScanHeader(lines_, header_);
    layout_ = MeasureLayout(lines_);
    payees_ = PayeeList(lines_, layout_);
    measured_ = true;
    hasLoaded_ = true;
}

const TPaymentOrder& LoadedFile::ParseDocument() {
    if (measured_ && layout_.documents.empty() && DocIndex == 0)
        currentOrder_ = TPaymentOrder();
    else
        currentOrder_ = ParseOrder(lines_, layout_, DocIndex);
    return currentOrder_;
}
