#pragma once
// The exchange file a window shows, with what is known of its documents: the
// requisite checks, made as the file loads, and which of them the journal of
// the orders sent holds. A window keeps one for as long as it lives; an
// export run shares the file with it while it goes, and nothing changes the
// file meanwhile (the window's commands on it wait for the run).
#include "core/checks/CalendarDate.h"
#include "core/checks/DocumentChecks.h"
#include "core/checks/LoadAhead.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/SentOrdersLookup.h"

#include <memory>
#include <string>

class LoadedDocuments {
public:
    // journalPath: the journal of the orders sent that the documents are looked up in.
    explicit LoadedDocuments(std::string journalPath);

    // The exchange file begun loading as the program started: the first load
    // takes it where it is still the file as it is now (LoadAhead.h).
    void UseLoadAhead(LoadAhead ahead) { loadAhead_ = std::move(ahead); }
    // How many documents the load begun ahead read, once it has ended and
    // succeeded; -1 while it goes on, where it failed, or where none was begun.
    int DocumentsLoadedAhead() const { return loadAhead_.DocumentsLoaded(); }

    // Loads the exchange file at path in place of the former one, its
    // documents checked on today, then looks them up in the journal. A
    // failure is raised as the exchange file's (FailureTexts.h), and nothing
    // of the former file stays: no document, none checked, none sent.
    void Load(const std::string& path, const CalendarDate& today);
    // The same, but the documents are looked up in the journal later, on a
    // worker thread: the look-up is returned begun, to be run there and taken
    // (SentOrders().Take); until then whether a document was sent before is
    // not known. A look-up still going on for the former file is dropped.
    std::shared_ptr<SentOrdersLookup::Reading> LoadLookingUpLater(const std::string& path, const CalendarDate& today);

    // Judges the dates again where today is not the day they were judged
    // against (the program was left open past midnight); false where it is.
    bool JudgeDatesOn(const CalendarDate& today);
    // Looks the documents up in the journal again where it has been written
    // since it was read; false where it has not.
    bool LookUpSentAgain() { return sentOrders_.LookUpIfJournalChanged(*file_); }

    LoadedFile& File() { return *file_; }
    const LoadedFile& File() const { return *file_; }
    // The file for a run that reads it on a thread of its own.
    std::shared_ptr<const LoadedFile> SharedFile() const { return file_; }
    const DocumentChecks& Checks() const { return checks_; }
    const SentDocuments& Sent() const { return sentOrders_.Documents(); }
    SentOrdersLookup& SentOrders() { return sentOrders_; }
    const SentOrdersLookup& SentOrders() const { return sentOrders_; }

private:
    // The load itself, its checks included; nothing is looked up in the journal.
    void LoadFile(const std::string& path, const CalendarDate& today);

    std::shared_ptr<LoadedFile> file_ = std::make_shared<LoadedFile>();
    DocumentChecks checks_;
    LoadAhead loadAhead_;  // until the first load has taken it or dropped it
    SentOrdersLookup sentOrders_;
};
