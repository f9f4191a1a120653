// The main window's work on the exchange file: loading, the current document,
// the refresh, the payee list and the two export runs.
#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/bankexport/ExportRun.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/logging/LogFile.h"
#include "core/logging/StampCache.h"
#include "ui/settings/PropertyForm.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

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

void TfmMain::LoadImportFile() {
    // Whatever fails below, nothing of the former file can be read any more.
    ImportLines = ::ImportLines();
    layout_ = DocumentLayout();
    layoutMeasured_ = false;
    ImportLines = LoadImportLines(Settings.ImportFile);
    ScanHeader(ImportLines, [this](HeaderField field, std::string_view value) {
        SetHeaderValue(LabelOf(field), std::string(value));
    });
    DocumentLayout layout = MeasureLayout(ImportLines);
    DocCount = layout.DocCount;
    DocStart = layout.DocStart;
    DocOffset = layout.DocOffset;
    SetHeaderValue(9, std::to_string(DocCount));
    SetHeaderValue(10, std::to_string(DocStart));
    SetHeaderValue(11, std::to_string(DocOffset));

    const std::vector<std::string> payees = PayeeList(ImportLines, layout);
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(payees.size()));
    for (const std::string& payee : payees) entries << FromCp1251(payee);
    // The whole list goes in at once: one repaint, however many documents.
    ListBox2->setUpdatesEnabled(false);
    ListBox2->clear();
    ListBox2->addItems(entries);
    ListBox2->setUpdatesEnabled(true);

    layout_ = std::move(layout);
    layoutMeasured_ = true;
    importLoaded_ = true;
    WriteLogLine(LogPath(), TimeStamp() + LoadedLogLine(DocCount));
}

void TfmMain::ParseDocument() {
    // A file that loaded without any document has nothing to show: the grid is
    // emptied. Any other missing document (nothing loaded, a failed load) is an
    // index error.
    if (layoutMeasured_ && layout_.documents.empty() && DocIndex == 0)
        CurrentOrder = TPaymentOrder();
    else
        CurrentOrder = ParseOrder(ImportLines, layout_, DocIndex);
    if (!gridFrozen_) FillGrid();
}

void TfmMain::FillGrid() {
    const TPaymentOrder& o = CurrentOrder;
    const QString bankField = QString::fromUtf8("... служебное поле банка ...");
    const std::pair<int, QString> values[] = {
        {1, FromCp1251(o.Amount)},        {2, FromCp1251(o.Number)},          {3, FromCp1251(ShownDate(o.DocDate))},
        {4, FromCp1251(o.CurrencyAmount)}, {5, FromCp1251(o.DocKind)},         {6, bankField},
        {7, FromCp1251(o.Priority)},      {8, FromCp1251(o.Purpose)},         {9, bankField},
        {10, FromCp1251(o.PaymentKind)},  {12, FromCp1251(o.PayerName)},      {13, FromCp1251(o.PayerInn)},
        {14, FromCp1251(o.PayerKpp)},     {15, FromCp1251(o.PayerBank)},      {16, FromCp1251(o.PayerAccount)},
        {17, FromCp1251(o.PayerBic)},     {18, FromCp1251(o.PayerCorrAccount)}, {20, FromCp1251(o.PayeeName)},
        {21, FromCp1251(o.PayeeInn)},     {22, FromCp1251(o.PayeeKpp)},       {23, FromCp1251(o.PayeeBank)},
        {24, FromCp1251(o.PayeeAccount)}, {25, FromCp1251(o.PayeeBic)},       {26, FromCp1251(o.PayeeCorrAccount)},
    };
    for (const auto& [row, text] : values) sg->item(row - 1, 1)->setText(text);
}

QString TfmMain::GridCell(int row, int column) const {
    if (row == 0) return sg->horizontalHeaderItem(column)->text();
    return sg->item(row - 1, column)->text();
}

void TfmMain::ShowPropertyForImportFile() {
    fmProperty_->MakeImportFieldActive();
    AppSeams().execDialog(*fmProperty_);
}

bool TfmMain::EnsureImportFile() {
    if (!Settings.ImportFile.empty()) return true;
    ShowMessage(Win1251("Необходимо указать файл импорта платежных поручений!"));
    ShowPropertyForImportFile();
    return !Settings.ImportFile.empty();
}

void TfmMain::MakeFirstEntryCurrent() {
    // From the menu the help tab may be in front, where the list cannot take
    // the focus: the export tab comes forward first.
    PageControl1->setCurrentWidget(Tab2);
    ListBox2->setFocus();
    settingCurrentEntry_ = true;
    if (ListBox2->count() > 0)
        ListBox2->selectionModel()->setCurrentIndex(ListBox2->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    settingCurrentEntry_ = false;
}

void TfmMain::ReloadImportFile() {
    LoadImportFile();
    DocIndex = 0;
    ParseDocument();
    MakeFirstEntryCurrent();
}

void TfmMain::ksoBalloonButton2Click() {
    if (!EnsureImportFile()) return;
    ReloadImportFile();
}

void TfmMain::ListBox2Click() {
    if (settingCurrentEntry_ || ListBox2->currentRow() < 0) return;
    DocIndex = ListBox2->currentRow();
    ParseDocument();
}

void TfmMain::ksoBalloonButton1Click() { ExportDocuments(false); }

void TfmMain::ksoBalloonButton3Click() { ExportDocuments(true); }

void TfmMain::ExportDocuments(bool selectedOnly) {
    // A run never reports success for documents it has not read: with no
    // successful load since the start, it loads the file first, as the refresh does.
    if (Settings.ImportFile.empty() || !importLoaded_) {
        if (!EnsureImportFile()) return;
        ReloadImportFile();
    }
    const int rememberedIndex = DocIndex;

    // The selection cannot change during the run; it is read once.
    std::vector<bool> selected;
    if (selectedOnly) {
        selected.assign(static_cast<std::size_t>(ListBox2->count()), false);
        for (const QItemSelectionRange& range : ListBox2->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row) selected[static_cast<std::size_t>(row)] = true;
    }

    ExportRunSetup setup;
    setup.exportPath = Settings.ExportFile;
    setup.logPath = LogPath();
    setup.docCount = DocCount;
    setup.parseDocument = [this](int k) {
        DocIndex = k;
        ParseDocument();
        return CurrentOrder;
    };
    if (selectedOnly) {
        setup.isSelected = [&selected](int k) {
            if (k < 0 || static_cast<std::size_t>(k) >= selected.size()) throw IndexError(k);
            return bool(selected[static_cast<std::size_t>(k)]);
        };
    }
    // One line per payment order: the stamp is formatted once per second of the clock.
    setup.timeStamp = StampOncePerSecond([this] { return TimeStamp(); }, [] {
        const LocalDateTime t = AppSeams().now();
        return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    });

    // Nothing is repainted during the run; the grid is drawn once, with the
    // last document parsed, when it ends.
    gridFrozen_ = true;
    const ExportOutcome outcome = RunExport(setup);
    gridFrozen_ = false;
    FillGrid();

    ShowMessage(outcome == ExportOutcome::Succeeded
                    ? Win1251("Файл для системы Банк-Клиент успешно сформирован!")
                    : Win1251("При формировании файла возникли ошибки. Экспорт не закончен..."));
    DocIndex = rememberedIndex;
    ParseDocument();
    UpdateLogStatus();
}

void TfmMain::mPropertyClick() { AppSeams().execDialog(*fmProperty_); }
