#include "core/exporting/LoadedDocuments.h"

#include "core/base/FailureTexts.h"

#include <utility>

LoadedDocuments::LoadedDocuments(std::string journalPath) : sentOrders_(std::move(journalPath)) {}

void LoadedDocuments::Load(const std::string& path, const CalendarDate& today) {
    LoadFile(path, today);
    sentOrders_.LookUp(*file_);
}

std::shared_ptr<SentOrdersLookup::Reading> LoadedDocuments::LoadLookingUpLater(const std::string& path,
                                                                              const CalendarDate& today) {
    LoadFile(path, today);
    return sentOrders_.BeginLookUp(file_);
}

void LoadedDocuments::LoadFile(const std::string& path, const CalendarDate& today) {
    // A look-up of the former file lets go of it before the file is loaded anew in its place.
    sentOrders_.DropLookUp();
    // Every document is checked as part of the load.
    DocumentChecks checks(today);
    try {
        TellingFileFailures(ProgramFile::ExchangeFile, FileUse::Reading, path, [&] {
            if (!loadAhead_.TakeInto(path, today, *file_, checks)) file_->Load(path, checks.Pass());
        });
    } catch (...) {
        // The file has dropped its documents: nothing of them may be chosen, exported or shown any more.
        checks_ = DocumentChecks(today);
        sentOrders_.Forget();
        throw;
    }
    checks_ = std::move(checks);
}

bool LoadedDocuments::JudgeDatesOn(const CalendarDate& today) {
    if (checks_.Day() == today) return false;
    checks_.JudgeDatesOn(today);
    return true;
}
