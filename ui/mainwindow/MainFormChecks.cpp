// What the main window shows of the requisite checks: the marks of the payee
// list (with the mark of a document sent before), the summary line and the
// totals, the coloured rows of the details grid and the problems in words
// under it, and the dates judged again on a later day.
#include "core/base/Cp1251.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QBrush>
#include <QColor>
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <map>

namespace {

// Light enough for the grid's black bold text to stay readable on them.
const QColor kErrorRow(0xff, 0xd2, 0xd2);
const QColor kWarningRow(0xff, 0xf0, 0xb0);

constexpr int kMarkSize = 16;
constexpr int kMarkGap = 2;  // between a check mark and the sent mark beside it

}  // namespace

CalendarDate TfmMain::Today() const {
    const LocalDateTime now = AppSeams().now();
    return CalendarDate{now.year, now.month, now.day};
}

QIcon TfmMain::MarkIcon(bool errors, bool warnings, bool sent) const {
    const QIcon& check = errors ? errorMark_ : warningMark_;
    if (!sent) return check;
    if (!errors && !warnings) return sentMark_;
    // The check mark comes first, where it stands in every other entry, and the sent mark beside it.
    QIcon& both = sentWithCheckMarks_[errors ? 0 : 1];
    if (both.isNull()) both = MarksSideBySide(check, sentMark_, kMarkSize, kMarkGap);
    return both;
}

QVariant TfmMain::CheckMark(int k, int role) const {
    const RuleSet failed = checks_.Failed(k);
    const int run = sent_.RunOf(k);
    if (!failed && run < 0) return QVariant();
    if (role == Qt::DecorationRole) return MarkIcon(checks_.HasErrors(k), checks_.HasWarnings(k), run >= 0);
    // The mark is also text, for whoever cannot see the picture.
    if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole) return QVariant();
    // Many documents of a file share their problems (all dated last month): each text is made once.
    const auto key = std::make_pair(failed, run);
    auto text = markTexts_.find(key);
    if (text == markTexts_.end()) {
        std::string made = ProblemsText(failed);
        if (run >= 0) made += (made.empty() ? "" : "\n") + SentMarkText(*sent_.SentAt(k));
        text = markTexts_.emplace(key, FromCp1251(made)).first;
    }
    return text->second;
}

void TfmMain::ShowCheckMarks() {
    // The list asks for an entry's mark as it draws the entry: nothing is kept a document.
    markTexts_.clear();
    if (errorMark_.isNull()) errorMark_ = ErrorMarkIcon();
    if (warningMark_.isNull()) warningMark_ = WarningMarkIcon();
    if (sentMark_.isNull()) sentMark_ = SentMarkIcon();
    ListBox2->Entries()->Show(file_->Summaries(), [this](int k, int role) { return CheckMark(k, role); });
    ShowCheckSummary();
    fileTotal_ = AmountTotal();
    for (int k = 0; k < file_->DocCount(); ++k) fileTotal_.Add(checks_.Kopecks(k));
    ShowTotals();
}

void TfmMain::JudgeDatesOnToday() {
    const CalendarDate today = Today();
    if (checks_.Day() == today) return;
    checks_.JudgeDatesOn(today);
    // The entries stay, and with them the selection made for the export.
    ShowSentMarks();
    MarkGridRows();
    ShowProblemsList();
}

void TfmMain::ShowCheckSummary() {
    CheckSummaryLabel->setText(FromCp1251(CheckSummaryText(checks_) + SentSummaryText(sent_)));
}

void TfmMain::ShowTotals() {
    AmountTotal selected;
    for (const QItemSelectionRange& range : ListBox2->selectionModel()->selection())
        for (int k = range.top(); k <= range.bottom(); ++k) selected.Add(checks_.Kopecks(k));
    TotalsLabel->setText(FromCp1251(TotalsText(fileTotal_, selected)));
}

void TfmMain::MarkGridRows() {
    for (int row = 0; row < sg->rowCount(); ++row)
        for (int column = 0; column < sg->columnCount(); ++column) {
            QTableWidgetItem* cell = sg->item(row, column);
            cell->setBackground(QBrush());
            cell->setToolTip(QString());
            cell->setData(Qt::AccessibleDescriptionRole, QVariant());
        }
    for (const GridMark& mark : GridMarks(checks_.Failed(file_->DocIndex))) {
        const QString reason = FromCp1251(mark.text);
        for (int column = 0; column < sg->columnCount(); ++column) {
            QTableWidgetItem* cell = sg->item(mark.gridRow - 1, column);
            cell->setBackground(mark.level == CheckLevel::Error ? kErrorRow : kWarningRow);
            cell->setToolTip(reason);
            cell->setData(Qt::AccessibleDescriptionRole, reason);
        }
    }
}

void TfmMain::ShowProblemsList() {
    const std::vector<ProblemLine> lines = ProblemLines(checks_.Failed(file_->DocIndex));
    QStringList texts;
    bool errors = false;
    for (const ProblemLine& line : lines) {
        texts << FromCp1251(line.text);
        errors |= line.level == CheckLevel::Error;
    }
    ProblemsList->setText(texts.join(QLatin1Char('\n')));
    // The list takes the colour of the gravest problem, as the grid's rows do.
    QPalette palette = ProblemsList->palette();
    palette.setColor(QPalette::Window, errors ? kErrorRow : kWarningRow);
    ProblemsList->setPalette(palette);
    ProblemsList->setVisible(!lines.empty());
}
