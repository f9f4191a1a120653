// The main window and the journal of the orders sent: the documents of a load
// looked up in it, what is wrong with it told once, and the question before a
// run that would send documents again.
#include "core/sentorders/SentJournal.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QLabel>
#include <algorithm>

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
    CheckSummaryLabel->setText(FromCp1251(CheckSummaryText(checks_) + SentSummaryText(sent_)));
}

void TfmMain::TellJournalProblem() {
    if (journalProblem_.empty()) return;
    if (journalProblem_ == toldJournalProblem_ && sentJournalStamp_ == toldJournalStamp_) return;
    toldJournalProblem_ = journalProblem_;
    toldJournalStamp_ = sentJournalStamp_;
    ShowMessage(journalProblem_);
}

bool TfmMain::AskAboutSentBefore(const std::function<bool(int)>& exported, DocumentSelection& selection,
                                 bool& narrowed, std::vector<std::string>& notes) {
    FindSentDocumentsIfJournalChanged();
    // Without a journal nothing is known of what was sent: nothing is asked, and the log says so.
    if (!sent_.Compared()) {
        notes.push_back(NotComparedLogLine());
        return true;
    }
    const SentBeforeExport found = FindSentBeforeExport(sent_, *file_, exported);
    if (!found.question.IsAsked()) return true;
    const int chosen = AskChoice(found.question.text, SentBeforeAnswerTexts(), static_cast<int>(kSentBeforeDefault),
                                 static_cast<int>(kSentBeforeEscape));
    const auto answer = chosen >= 0 && chosen <= static_cast<int>(SentBeforeAnswer::Cancel)
                            ? static_cast<SentBeforeAnswer>(chosen)
                            : kSentBeforeEscape;
    const SentBeforeDecision decision = DecideOnSentBefore(answer, found);
    if (!decision.message.empty()) ShowMessage(decision.message);
    if (!decision.runs) return false;
    if (!decision.logNote.empty()) notes.push_back(decision.logNote);
    if (decision.leftOut.empty()) return true;
    // The run writes the documents it would have written, less those left out.
    DocumentSelection others(ListBox2->count());
    for (int k = 0; k < others.EntryCount(); ++k)
        if (exported(k) && !std::binary_search(decision.leftOut.begin(), decision.leftOut.end(), k))
            others.Select(k, k);
    selection = std::move(others);
    narrowed = true;
    return true;
}
