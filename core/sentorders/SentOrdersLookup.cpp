/*
 * Finds which documents of a loaded file the journal already holds, and keeps the result with the
 * stamp and problem of the journal it came from. LookUp does this at once on the caller's thread.
 * Otherwise BeginLookUp or BeginLookUpAgain hands out a Reading, whose Run does the work on
 * another thread, and Take then moves its results in. One reading at most is current: starting
 * another look-up or calling Forget drops it, and Take refuses it from then on.
 */
#include "core/sentorders/SentOrdersLookup.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentJournal.h"

#include <utility>

SentOrdersLookup::SentOrdersLookup(std::string journalPath) : journalPath_(std::move(journalPath)) {}

void SentOrdersLookup::LookUp(const LoadedFile& file) {
    DropLookUp();
    const SentJournal journal = SentJournal::Read(journalPath_);
    stamp_ = journal.Stamp();
    problem_ = SentJournalProblemMessage(journalPath_, journal);
    documents_ = file.IsMeasured() ? SentDocuments(journal, file.Lines(), file.Layout()) : SentDocuments();
}

bool SentOrdersLookup::LookUpIfJournalChanged(const LoadedFile& file) {
    if (!JournalChanged()) return false;
    LookUp(file);
    return true;
}

void SentOrdersLookup::Forget() {
    DropLookUp();
    documents_ = SentDocuments();
}

bool SentOrdersLookup::JournalChanged() const {
    FileStamp now;
    if (!StampOf(journalPath_, now)) now = FileStamp();  // a missing journal has no stamp
    return now != stamp_;
}

// ---------------------------------------------------------------- off the window's thread

SentOrdersLookup::Reading::Reading(std::string journalPath, std::shared_ptr<const LoadedFile> file)
    : journalPath_(std::move(journalPath)), file_(std::move(file)) {}

// An exception can't leave the worker's thread, so it is kept for Take to rethrow.
void SentOrdersLookup::Reading::Run() {
    try {
        // Read first, the file left alone: the journal is the long part, and a load may drop the look-up meanwhile.
        const SentJournal journal = SentJournal::Read(journalPath_);
        // Held until the comparison ends, so that DropLookUp returns only when the file is no
        // longer in use here.
        const std::lock_guard<std::mutex> inUse(fileInUse_);
        if (dropped_) return;
        stamp_ = journal.Stamp();
        problem_ = SentJournalProblemMessage(journalPath_, journal);
        documents_ = file_->IsMeasured() ? SentDocuments(journal, file_->Lines(), file_->Layout()) : SentDocuments();
    } catch (...) {
        failure_ = std::current_exception();
    }
    // The journal's memory goes back here, on the worker, not on the window's thread.
}

std::shared_ptr<SentOrdersLookup::Reading> SentOrdersLookup::Begin(std::shared_ptr<const LoadedFile> file) {
    DropLookUp();
    reading_ = std::shared_ptr<Reading>(new Reading(journalPath_, std::move(file)));
    return reading_;
}

// Until Take, the documents stand as not compared; BeginLookUpAgain leaves the former results in
// place instead.
std::shared_ptr<SentOrdersLookup::Reading> SentOrdersLookup::BeginLookUp(std::shared_ptr<const LoadedFile> file) {
    std::shared_ptr<Reading> reading = Begin(std::move(file));
    documents_ = SentDocuments::NotCompared();
    return reading;
}

std::shared_ptr<SentOrdersLookup::Reading> SentOrdersLookup::BeginLookUpAgain(std::shared_ptr<const LoadedFile> file) {
    return Begin(std::move(file));
}

// Call it only after Run has ended, since the results are read without the lock. After a failure
// the former stamp and problem remain.
bool SentOrdersLookup::Take(Reading& reading) {
    if (reading_.get() != &reading) return false;
    reading_.reset();
    if (reading.failure_) {
        documents_ = SentDocuments::NotCompared();
        std::rethrow_exception(reading.failure_);
    }
    stamp_ = reading.stamp_;
    problem_ = std::move(reading.problem_);
    documents_ = std::move(reading.documents_);
    return true;
}

void SentOrdersLookup::DropLookUp() {
    if (!reading_) return;
    {
        const std::lock_guard<std::mutex> inUse(reading_->fileInUse_);
        reading_->dropped_ = true;
    }
    // Outside the lock's block, because this may destroy the Reading and its mutex, which must be
    // unlocked by then.
    reading_.reset();
}

std::string SentOrdersLookup::SummaryText() const {
    if (IsLookingUp())
        return Win1251("; журнал экспортированных поручений читается, отметки уже экспортированных появятся после чтения");
    return SentSummaryText(documents_);
}

// A problem is told once for each state of the journal file: the same text with a new stamp is
// told again.
std::string SentOrdersLookup::ProblemToTell() {
    if (problem_.empty()) return {};
    if (problem_ == toldProblem_ && stamp_ == toldStamp_) return {};
    toldProblem_ = problem_;
    toldStamp_ = stamp_;
    return problem_;
}
