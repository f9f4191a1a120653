// The main window's register of payments: made of the selected documents, or
// of all of them when none is selected, and shown in its print preview.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/NumberAgreement.h"
#include "core/logging/LogFile.h"
#include "core/register/PaymentRegister.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainFormWork.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/register/RegisterPdf.h"
#include "ui/register/RegisterPreview.h"

#include <QDir>
#include <memory>

namespace {

// A register of more documents than this takes its pages long to lay out: the user is asked first.
constexpr int kDocumentsWithoutQuestion = 5000;

}  // namespace

void TfmMain::PaymentRegisterClick() {
    // The register holds what an export would write, of the file as it is now:
    // a selection made on the former contents is refused, as by the export.
    const std::vector<int> selected = ListBox2->SelectedRows();
    if (!EnsureCurrentFile(!selected.empty(), Win1251("снова составьте реестр"))) return;
    if (file_->DocCount() == 0) {
        ShowMessage(Win1251("В файле обмена с 1С «") + file_->Path() +
                    Win1251("» нет ни одного документа: реестр платежей составить не из чего. Выгрузите платежные "
                            "поручения из 1С и нажмите «Обновить»."));
        return;
    }
    // The verdicts are those of the day it is made, and the marks those of the journal as it is now.
    JudgeDatesOnToday();
    FindSentDocumentsIfJournalChanged();
    const int documents = selected.empty() ? file_->DocCount() : static_cast<int>(selected.size());
    if (documents > kDocumentsWithoutQuestion &&
        !AskQuestion(Win1251("Документов в реестре: ") + std::to_string(documents) +
                     Win1251(". Это сотни листов, и программа будет составлять их долго. Составить реестр?")))
        return;

    const Seams& seams = AppSeams();
    const LocalDateTime now = seams.now();
    const QString suggestion = RegisterPdfName(now.year, now.month, now.day);
    const auto saved = [this, documents](const QString& path) {
        AppendToLog(TimeStamp() + Win1251(" - реестр платежей (") + Counted(documents, nouns::kDocument) +
                    Win1251(") сохранен в файл ") + ToCp1251(QDir::toNativeSeparators(path)));
    };
    std::unique_ptr<RegisterPreview> preview;
    {
        const WorkScope making(*this, Win1251("Составление реестра платежей…"));
        preview = std::make_unique<RegisterPreview>(
            MakePaymentRegister(*file_, checks_, sent_, selected, now, *seams.formats), suggestion, saved, this);
    }
    seams.execDialog(*preview);
    UpdateLogStatus();
}
