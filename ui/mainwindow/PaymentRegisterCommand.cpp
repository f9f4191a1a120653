#include "ui/mainwindow/PaymentRegisterCommand.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/register/PaymentRegister.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/Today.h"
#include "ui/mainwindow/WindowAtWork.h"
#include "ui/register/RegisterPdf.h"
#include "ui/register/RegisterPreview.h"

#include <QDir>
#include <memory>
#include <utility>

namespace {

// A register of more documents than this takes its pages long to lay out: the user is asked first.
constexpr int kDocumentsWithoutQuestion = 5000;

std::vector<int> SelectedOf(const DocumentSelection& selection) {
    std::vector<int> selected;
    for (int k = 0; k < selection.EntryCount(); ++k)
        if (selection.IsSelected(k)) selected.push_back(k);
    return selected;
}

}  // namespace

PaymentRegisterCommand::PaymentRegisterCommand(LoadedDocuments& documents, ProgramLog& log, WindowAtWork& work,
                                               DocumentsWindow window, QWidget* parent)
    : documents_(documents), log_(log), work_(work), window_(std::move(window)), parent_(parent) {}

void PaymentRegisterCommand::Make() {
    // The register holds what an export would write, of the file as it is now:
    // a selection made on the former contents is refused, as by the export.
    const std::vector<int> selected = SelectedOf(window_.selection());
    if (!window_.keepFileCurrent(!selected.empty(), Win1251("снова составьте реестр"))) return;
    const LoadedFile& file = documents_.File();
    if (file.DocCount() == 0) {
        ShowFailure(Win1251("В файле обмена с 1С «") + file.Path() +
                    Win1251("» нет ни одного документа: реестр платежей составить не из чего. Выгрузите платежные "
                            "поручения из 1С и нажмите «Обновить»."));
        return;
    }
    // The marks are those of the journal as it is now: read first where the window is still reading it.
    window_.whenSentKnown([this, selected] { MakeKnowingSent(selected); });
}

void PaymentRegisterCommand::MakeKnowingSent(const std::vector<int>& selected) {
    const LoadedFile& file = documents_.File();
    // The verdicts are those of the day it is made.
    if (documents_.JudgeDatesOn(TodayOnTheClock())) window_.showMarksAnew();
    const int count = selected.empty() ? file.DocCount() : static_cast<int>(selected.size());
    if (count > kDocumentsWithoutQuestion &&
        !AskQuestion(Win1251("Документов в реестре: ") + CountText(count) +
                     Win1251(". Это сотни листов, и программа будет составлять их долго. Составить реестр?")))
        return;

    const Seams& seams = AppSeams();
    const LocalDateTime now = seams.now();
    const QString suggestion = RegisterPdfName(now.year, now.month, now.day);
    const auto saved = [this, count](const QString& path) {
        log_.Append(Win1251(" - реестр платежей (") + CountedInLog(count, nouns::kDocument) + Win1251(") сохранен в файл «") +
                    ToCp1251(QDir::toNativeSeparators(path)) + Win1251("»"));
    };
    std::unique_ptr<RegisterPreview> preview;
    {
        const WindowAtWork::Scope making(work_, Win1251("Составление реестра платежей…"));
        preview = std::make_unique<RegisterPreview>(
            MakePaymentRegister(file, documents_.Checks(), documents_.Sent(), selected, now, *seams.formats),
            suggestion, saved, parent_);
    }
    seams.execDialog(*preview);
    log_.ShowStatus();
}
