#pragma once
// The documents of the loaded file that the journal of the orders sent holds,
// kept in step with the journal: looked up as the file loads, looked up again
// once the journal has been written since (by a run of this window, or of
// another copy of the program), and what is wrong with the journal told once
// for each state of the file. Every window that shows a loaded file's
// documents keeps one.
//
// A journal of a large company's 400 days is hundreds of megabytes, which take
// a while to read: a window looks its documents up on a worker thread
// (BeginLookUp, Reading::Run there, Take back on the window's thread), and
// meanwhile whether any document was sent before is not known.
#include "core/base/FileSystem.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/SentDocuments.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

class SentOrdersLookup {
public:
    explicit SentOrdersLookup(std::string journalPath);

    const std::string& JournalPath() const { return journalPath_; }

    // Reads the journal and looks the documents of file up in it; a file
    // whose last load failed has no documents to look up.
    void LookUp(const LoadedFile& file);
    // The same where the journal is no longer as it was read (written anew,
    // made, or gone); false, reading nothing, where it is.
    bool LookUpIfJournalChanged(const LoadedFile& file);
    // No document sent: the documents of the former file are gone.
    void Forget();

    const SentDocuments& Documents() const { return documents_; }

    // A look-up of a file's documents made on a worker thread: Run reads the
    // journal and looks the documents up in it, touching nothing but what the
    // reading holds; the window then takes what it found (Take).
    class Reading {
    public:
        // On the worker thread. Never throws: what fails is kept for Take.
        void Run();

    private:
        friend class SentOrdersLookup;
        Reading(std::string journalPath, std::shared_ptr<const LoadedFile> file);

        const std::string journalPath_;
        const std::shared_ptr<const LoadedFile> file_;
        // Held while the file's documents are looked up; dropped_ set under it
        // stops a look-up not yet begun, so that the file may be loaded anew.
        std::mutex fileInUse_;
        bool dropped_ = false;
        FileStamp stamp_;
        std::string problem_;
        SentDocuments documents_;
        std::exception_ptr failure_;
    };

    // Begins a look-up of file, the file just loaded: until it is taken, no
    // document counts as sent before or as not sent (not compared).
    std::shared_ptr<Reading> BeginLookUp(std::shared_ptr<const LoadedFile> file);
    // The same for the file looked up before, the journal written since: what
    // was found stays until the new look-up is taken.
    std::shared_ptr<Reading> BeginLookUpAgain(std::shared_ptr<const LoadedFile> file);
    // Takes what a look-up that has run found; false, taking nothing, where it
    // was dropped since (a later look-up, a load, Forget). A look-up that
    // failed (no memory) leaves the documents not compared and raises its error.
    bool Take(Reading& reading);
    // A look-up has been begun and not yet taken.
    bool IsLookingUp() const { return reading_ != nullptr; }
    // Stops a look-up begun and not yet taken, waiting at most for it to let go
    // of the file (its journal read is not waited for): the file may then be
    // loaded anew. The documents found stay as they are.
    void DropLookUp();
    // The journal is no longer as it was last read (written anew, made, or gone).
    bool JournalChanged() const;

    // What the check summary adds: that the journal is still being read, and
    // so the marks of the documents sent before are not shown yet; otherwise
    // the documents sent before (SentSummaryText).
    std::string SummaryText() const;

    // What the user is to be told of the journal as it was last read (it
    // could not be read, or had damaged lines), where that has not been told
    // yet for this state of the file; it counts as told from now on. "" when
    // there is nothing new to tell.
    std::string ProblemToTell();

private:
    std::shared_ptr<Reading> Begin(std::shared_ptr<const LoadedFile> file);

    std::string journalPath_;
    SentDocuments documents_;
    FileStamp stamp_;      // of the journal as it was read (none while it is missing)
    std::string problem_;  // what is wrong with that journal, "" for nothing
    std::string toldProblem_;
    FileStamp toldStamp_;  // of the journal whose problem was told
    std::shared_ptr<Reading> reading_;  // the look-up begun and not yet taken
};
