#include "core/sentorders/SentOrdersLookup.h"

#include "core/sentorders/SentJournal.h"

#include <utility>

SentOrdersLookup::SentOrdersLookup(std::string journalPath) : journalPath_(std::move(journalPath)) {}

void SentOrdersLookup::LookUp(const LoadedFile& file) {
    const SentJournal journal = SentJournal::Read(journalPath_);
    stamp_ = journal.Stamp();
    problem_ = SentJournalProblemMessage(journalPath_, journal);
    documents_ = file.IsMeasured() ? SentDocuments(journal, file.Lines(), file.Layout()) : SentDocuments();
}

bool SentOrdersLookup::LookUpIfJournalChanged(const LoadedFile& file) {
    FileStamp now;
    if (!StampOf(journalPath_, now)) now = FileStamp();  // a missing journal has no stamp
    if (now == stamp_) return false;
    LookUp(file);
    return true;
}

std::string SentOrdersLookup::ProblemToTell() {
    if (problem_.empty()) return {};
    if (problem_ == toldProblem_ && stamp_ == toldStamp_) return {};
    toldProblem_ = problem_;
    toldStamp_ = stamp_;
    return problem_;
}
