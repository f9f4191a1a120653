// The main window and the journal of the orders sent: the documents of a load
// looked up in it, their marks, and what is wrong with the journal told once.
#include "core/sentorders/SentJournal.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QLabel>

std::string TfmMain::SentJournalFile() const { return SentJournalPath(programDir_); }

void TfmMain::FindSentDocuments() {
    const SentJournal journal = SentJournal::Read(SentJournalFile());
    sentJournalStamp_ = journal.Stamp();
    journalProblem_ = SentJournalProblemMessage(SentJournalFile(), journal);
    sent_ = file_->IsMeasured() ? SentDocuments(journal, file_->Lines(), file_->Layout()) : SentDocuments();
}

void TfmMain::FindSentDocumentsIfJournalChanged() {
    FileStamp now;
    if (!StampOf(SentJournalFile(), now)) now = FileStamp();
    if (now == sentJournalStamp_) return;
    FindSentDocuments();
    ShowSentMarks();
}

void TfmMain::ShowSentMarks() {
    markTexts_.clear();
    ListBox2->Entries()->RolesChanged();
    ShowCheckSummary();
}

void TfmMain::TellJournalProblem() {
    if (journalProblem_.empty()) return;
    if (journalProblem_ == toldJournalProblem_ && sentJournalStamp_ == toldJournalStamp_) return;
    toldJournalProblem_ = journalProblem_;
    toldJournalStamp_ = sentJournalStamp_;
    ShowMessage(journalProblem_);
}
