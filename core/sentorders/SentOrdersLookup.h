#pragma once
// The documents of the loaded file that the journal of the orders sent holds,
// kept in step with the journal: looked up as the file loads, looked up again
// once the journal has been written since (by a run of this window, or of
// another copy of the program), and what is wrong with the journal told once
// for each state of the file. Every window that shows a loaded file's
// documents keeps one.
#include "core/base/FileSystem.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/SentDocuments.h"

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
    void Forget() { documents_ = SentDocuments(); }

    const SentDocuments& Documents() const { return documents_; }

    // What the user is to be told of the journal as it was last read (it
    // could not be read, or had damaged lines), where that has not been told
    // yet for this state of the file; it counts as told from now on. "" when
    // there is nothing new to tell.
    std::string ProblemToTell();

private:
    std::string journalPath_;
    SentDocuments documents_;
    FileStamp stamp_;      // of the journal as it was read (none while it is missing)
    std::string problem_;  // what is wrong with that journal, "" for nothing
    std::string toldProblem_;
    FileStamp toldStamp_;  // of the journal whose problem was told
};
