// The main window and the journal of the orders sent: the documents of a load
// looked up in it again when it has changed, and their marks.
#include "ui/base/Seams.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

void TfmMain::FindSentDocumentsIfJournalChanged() {
    if (sentOrders_.LookUpIfJournalChanged(*file_)) ShowSentMarks();
}

void TfmMain::ShowSentMarks() {
    markTexts_.clear();
    ListBox2->Entries()->RolesChanged();
    ShowCheckSummary();
}

void TfmMain::TellJournalProblem() {
    const std::string problem = sentOrders_.ProblemToTell();
    if (!problem.empty()) ShowMessage(problem);
}
