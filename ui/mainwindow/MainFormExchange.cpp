// The main window's work on the exchange file: loading, the current document,
// the refresh, the payee list and the two export runs.
#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/checks/CheckTexts.h"
#include "core/exchange/BudgetPayments.h"
#include "core/exchange/DocumentSelection.h"
#include "core/exchange/ExchangeEncoding.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/ExportQuestion.h"
#include "core/exchange/FileProblems.h"
#include "core/exchange/OrderFields.h"
#include "core/logging/LogFile.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/mainwindow/MainFormWork.h"
#include "ui/settings/PropertyForm.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {

// The value label of each header field.
int LabelOf(HeaderField field) {
    switch (field) {
        case HeaderField::Function: return 2;
        case HeaderField::FormatVersion: return 1;
        case HeaderField::Encoding: return 3;
        case HeaderField::Sender: return 4;
        case HeaderField::CreationDate: return 5;
        case HeaderField::CreationTime: return 6;
        case HeaderField::Account: return 7;
        case HeaderField::Document: return 8;
    }
    return 0;
}

}  // namespace

void TfmMain::SetHeaderValue(int label, const std::string& value) { HeaderLabels[label]->setText(FromCp1251(value)); }

void TfmMain::ShowHeaderValues() {
    // The strips show the file loaded and nothing else: a value it lacks, or
    // every value after a failed load, is shown empty, never the former file's.
    const HeaderValues& values = file_->Header();
    for (std::size_t field = 0; field < values.size(); ++field)
        SetHeaderValue(LabelOf(static_cast<HeaderField>(field)), values[field] ? *values[field] : std::string());
}

void TfmMain::ShowLayoutAndPayees() {
    SetHeaderValue(9, std::to_string(file_->DocCount()));
    SetHeaderValue(10, std::to_string(file_->DocStart()));
    SetHeaderValue(11, std::to_string(file_->DocOffset()));
    // A file read in another encoding says so where its "Кодировка=" is shown.
    const std::string converted = ConvertedEncodingCaption(file_->Findings().encoding);
    if (!converted.empty()) SetHeaderValue(3, converted);
    std::string kinds;
    for (const auto& [kind, count] : file_->Findings().otherKinds)
        kinds += (kinds.empty() ? "" : "; ") + kind + ": " + std::to_string(count);
    OtherKindsLabel->setText(FromCp1251(kinds));
    OtherKindsLabel->setToolTip(FromCp1251(kinds));
    // The whole list goes in at once: one repaint, however many documents.
    ShowCheckMarks();
}

void TfmMain::LoadImportFile() {
    // The list shows the file's summaries, which the load is about to replace.
    ListBox2->Entries()->Clear();
    // Every document is checked as part of the load.
    DocumentChecks checks(Today());
    try {
        TellingFileFailures(ProgramFile::ExchangeFile, FileUse::Reading, settings_.ImportFile, [&] {
            if (!loadAhead_.TakeInto(settings_.ImportFile, Today(), *file_, checks))
                file_->Load(settings_.ImportFile, checks.Pass());
        });
    } catch (...) {
        // Nothing of the former file may be chosen, exported or shown any more.
        checks_ = DocumentChecks(Today());
        sentOrders_.Forget();
        ShowHeaderValues();
        ShowLayoutAndPayees();
        FillGrid();
        throw;
    }
    checks_ = std::move(checks);
    sentOrders_.LookUp(*file_);
    ShowHeaderValues();
    ShowLayoutAndPayees();
    AppendToLog(TimeStamp() + LoadedLogLine(file_->DocCount()));
}

void TfmMain::ParseDocument() {
    file_->ParseDocument();
    FillGrid();
}

void TfmMain::FillGrid() {
    const TPaymentOrder& order = file_->CurrentOrder();
    for (const OrderField& field : kOrderFields) {
        if (field.gridRow == 0) continue;
        QString text;
        if (field.gridValue)
            text = QString::fromUtf8(field.gridValue);
        else if (field.cut == ValueCut::Date)
            text = FromCp1251(ShownDate(order.*field.member));
        else
            text = FromCp1251(order.*field.member);
        sg->item(field.gridRow - 1, 1)->setText(text);
    }
    MarkGridRows();
    ShowProblemsList();
}

void TfmMain::EditSettings(bool importFieldActive) {
    TSettings shown = settings_;
    for (;;) {
        fmProperty_->SetSettings(shown);
        if (importFieldActive) fmProperty_->MakeImportFieldActive();
        AppSeams().execDialog(*fmProperty_);
        switch (fmProperty_->UserChoice()) {
            case TfmProperty::Choice::Cancelled: return;
            case TfmProperty::Choice::HelpWanted: ShowHelpTopic(3); return;
            case TfmProperty::Choice::Confirmed: break;
        }
        try {
            ApplySettings(fmProperty_->EditedSettings());
            return;
        } catch (const std::exception& error) {
            // Not saved, so not applied: the dialog comes back with what the user typed.
            ShowException(error);
            shown = fmProperty_->EditedSettings();
        }
    }
}

void TfmMain::ApplySettings(const TSettings& edited) {
    // False, writing nothing, when the file has gone.
    TellingFileFailures(ProgramFile::Settings, FileUse::Writing, programDir_ + kSettingsFileName,
                        [&] { SaveSettings(programDir_, kSettingsFileName, edited); });
    settings_ = edited;
    // The settings are saved: a failure from here on is shown, and the caller goes on.
    RunShowingErrors([this] { AppendToLog(TimeStamp() + Win1251(" - изменены настройки программы")); });
    RunShowingErrors([this] { UpdateLogStatus(); });
}

bool TfmMain::EnsureImportFile() {
    if (!settings_.ImportFile.empty()) return true;
    ShowMessage(Win1251("Не указан файл обмена с 1С. Выберите его в окне настроек, в поле «Файл импорта платежных "
                        "поручений из программы 1С», и нажмите OK."));
    EditSettings(true);
    return !settings_.ImportFile.empty();
}

void TfmMain::MakeEntryCurrent(int k) {
    // From the menu the help tab may be in front, where the list cannot take
    // the focus: the export tab comes forward first.
    PageControl1->setCurrentWidget(Tab2);
    ListBox2->setFocus();
    settingCurrentEntry_ = true;
    if (k >= 0 && k < ListBox2->count())
        ListBox2->selectionModel()->setCurrentIndex(ListBox2->model()->index(k, 0), QItemSelectionModel::NoUpdate);
    settingCurrentEntry_ = false;
}

void TfmMain::ReloadImportFile() {
    {
        const WorkScope loading(*this, Win1251("Загрузка…"));
        LoadDocumentZero();
    }
    AfterLoad();
}

void TfmMain::LoadDocumentZero() {
    LoadImportFile();
    file_->DocIndex = 0;
    ParseDocument();
}

void TfmMain::AfterLoad() {
    // After the work: the list takes the focus only once it is enabled again.
    MakeEntryCurrent(0);
    TellLoadFindings();
    TellJournalProblem();
}

void TfmMain::TellLoadFindings() {
    const std::string findings = LoadFindingsMessage(file_->Path(), file_->Findings());
    if (!findings.empty()) ShowMessage(findings);
}

bool TfmMain::EnsureCurrentFile(bool selectedOnly, const std::string& retry) {
    // A run never reports success for documents it has not read: with no
    // successful load since the start, it loads the file first, as the refresh does.
    if (settings_.ImportFile.empty() || !file_->HasLoaded()) {
        if (!EnsureImportFile()) return false;
        ReloadImportFile();
        return true;
    }
    if (file_->IsCurrentFor(settings_.ImportFile)) return true;
    // The file on screen is not the one the settings name as it is now.
    if (selectedOnly) {
        ShowMessage((file_->IsMeasured()
                         ? Win1251("Файл обмена с 1С изменился после загрузки или в настройках выбран другой файл: "
                                   "выделенные документы относятся к прежнему содержимому. Нажмите «Обновить», "
                                   "выделите документы заново и ")
                         : Win1251("Документы не загружены: последняя загрузка файла обмена с 1С не удалась. Нажмите "
                                   "«Обновить», выделите документы и ")) +
                    retry + ".");
        return false;
    }
    if (file_->IsMeasured())
        AppendToLog(TimeStamp() + Win1251(" - файл обмена с 1С изменился после загрузки, загружен заново"));
    ReloadImportFile();
    return true;
}

bool TfmMain::RefusesDamagedFile(const std::function<bool(int)>& exported) {
    const ExportGate gate = GateBeforeExport(file_->Findings(), file_->Summaries(), exported);
    if (gate.refusal) ShowMessage(*gate.refusal);
    return gate.refusal.has_value();
}

bool TfmMain::AskBeforeExport(const std::function<bool(int)>& exported, DocumentSelection& selection, bool& narrowed,
                              std::vector<std::string>& notes) {
    // Everything the user should know before the run, in one box.
    ExportQuestion question;
    FindSentDocumentsIfJournalChanged();
    SentBeforeExport sentBefore;
    if (sentOrders_.Documents().Compared()) {
        sentBefore = FindSentBeforeExport(sentOrders_.Documents(), *file_, exported);
        if (sentBefore.point.IsAsked()) question.points.push_back(sentBefore.point.text);
    } else {
        // Without a journal nothing is known of what was sent: nothing is asked of it, and the log says so.
        notes.push_back(NotComparedLogLine());
    }
    question.offersOnlyNew = sentBefore.point.IsAsked();
    const ExportGate gate = GateBeforeExport(file_->Findings(), file_->Summaries(), exported);
    question.points.insert(question.points.end(), gate.points.begin(), gate.points.end());
    const StaleDatesBeforeExport stale = FindStaleDatesBeforeExport(checks_, file_->Summaries(), exported);
    if (!stale.point.empty()) question.points.push_back(stale.point);
    const ErrorsBeforeExport errors = FindErrorsBeforeExport(checks_, file_->Summaries(), exported);
    if (!errors.point.empty()) question.points.push_back(errors.point);
    const ExportQuestionPoint budget = BudgetPaymentsPoint(file_->Layout(), file_->Summaries(), exported);
    if (budget.IsAsked()) question.points.push_back(budget.text);
    if (question.Empty()) return true;

    if (!question.offersOnlyNew) {
        if (!AskQuestion(QuestionText(question))) return false;
    } else {
        const int chosen = AskChoice(QuestionText(question), SentBeforeAnswerTexts(),
                                     static_cast<int>(kSentBeforeDefault), static_cast<int>(kSentBeforeEscape));
        const auto answer = chosen >= 0 && chosen <= static_cast<int>(SentBeforeAnswer::Cancel)
                                ? static_cast<SentBeforeAnswer>(chosen)
                                : kSentBeforeEscape;
        const SentBeforeDecision decision = DecideOnSentBefore(answer, sentBefore);
        if (!decision.message.empty()) ShowMessage(decision.message);
        if (!decision.runs) return false;
        if (!decision.logNote.empty()) notes.push_back(decision.logNote);
        if (!decision.leftOut.empty()) {
            // The run writes the documents it would have written, less those left out.
            DocumentSelection others(ListBox2->count());
            for (int k = 0; k < others.EntryCount(); ++k)
                if (exported(k) && !std::binary_search(decision.leftOut.begin(), decision.leftOut.end(), k))
                    others.Select(k, k);
            selection = std::move(others);
            narrowed = true;
        }
    }
    // The log notes what the run writes once it is narrowed.
    const int withErrors = FindErrorsBeforeExport(checks_, file_->Summaries(), exported).documents;
    if (withErrors > 0) notes.push_back(ExportedWithErrorsLogLine(withErrors));
    const ExportQuestionPoint budgetWritten = BudgetPaymentsPoint(file_->Layout(), file_->Summaries(), exported);
    if (budgetWritten.IsAsked())
        notes.push_back(BudgetPaymentsLogLine(static_cast<int>(budgetWritten.documents.size())));
    return true;
}

void TfmMain::ksoBalloonButton2Click() {
    if (!EnsureImportFile()) return;
    ReloadImportFile();
}

void TfmMain::ListBox2Click() {
    if (settingCurrentEntry_ || ListBox2->currentRow() < 0) return;
    file_->DocIndex = ListBox2->currentRow();
    ParseDocument();
}

void TfmMain::NextDocumentWithProblemsClick() {
    const int next = checks_.NextWithProblems(file_->DocIndex);
    if (next < 0) {
        ShowMessage(Win1251("Проверка не нашла ни ошибок, ни предупреждений ни в одном документе."));
        return;
    }
    // The selection made for an export stays as it is: only the document shown moves.
    file_->DocIndex = next;
    ParseDocument();
    MakeEntryCurrent(next);
}

void TfmMain::SelectAllDocumentsClick() { ListBox2->selectAll(); }

void TfmMain::ksoBalloonButton1Click() { ExportDocuments(false); }

void TfmMain::ksoBalloonButton3Click() { ExportDocuments(true); }

void TfmMain::ExportDocuments(bool selectedOnly) {
    if (!EnsureCurrentFile(selectedOnly, Win1251("повторите экспорт"))) return;
    // The dates are judged against the day of the export, whatever the day of the load.
    JudgeDatesOnToday();
    // A run that would write no document writes nothing and never says it succeeded.
    if (file_->DocCount() == 0) {
        ShowMessage(Win1251("В файле обмена с 1С «") + file_->Path() +
                    Win1251("» нет документов: экспортировать нечего. Файл для банка не изменен. Выгрузите "
                            "платежные поручения из 1С и нажмите «Обновить»."));
        return;
    }
    // The selection cannot change during the run; it is taken once.
    DocumentSelection selection(ListBox2->count());
    if (selectedOnly)
        for (const QItemSelectionRange& range : ListBox2->selectionModel()->selection())
            selection.Select(range.top(), range.bottom());
    if (selectedOnly && ListBox2->selectionModel()->selection().isEmpty()) {
        ShowMessage(Win1251("Не выделено ни одного документа: экспортировать нечего. Файл для банка не изменен. "
                            "Выделите документы в списке (щелчком с Ctrl или Shift, все — Ctrl+A) и повторите "
                            "экспорт или выберите «Экспорт всех документов»."));
        return;
    }
    // The run writes the documents of selection once it is narrowed (export
    // selected, or the documents sent before left out), else every one.
    bool narrowed = selectedOnly;
    const auto exported = [&](int k) {
        return !narrowed || (k < selection.EntryCount() && selection.IsSelected(k));
    };
    // Every question comes before anything is written; it asks only of the documents the run will write.
    if (RefusesDamagedFile(exported)) return;
    std::vector<std::string> notes;
    if (!AskBeforeExport(exported, selection, narrowed, notes)) return;
    StartExportRun(narrowed ? std::optional<DocumentSelection>(std::move(selection)) : std::nullopt, notes);
}

void TfmMain::mPropertyClick() {
    const std::string before = settings_.ImportFile;
    EditSettings(false);
    // Another exchange file takes effect at once: the documents on screen are the file's the settings name.
    if (!settings_.ImportFile.empty() && settings_.ImportFile != before) ReloadImportFile();
}
