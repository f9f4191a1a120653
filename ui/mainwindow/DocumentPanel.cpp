// The export tab: the header values and layout of the loaded file, the three
// command buttons and the payee list on the left, the details grid on the right.
#include "core/exchange/OrderFields.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/mainwindow/ElidedCellTooltip.h"
#include "ui/mainwindow/ElidedLabel.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLeftColumnWidth = 339;
constexpr int kStripHeight = 17;
const char* const kValueTooltip = "Перейти в справочник пользователей";

// Colours go through the palette, never a style sheet: a label's style sheet
// also styles its tooltip, which then shows yellow text on pale yellow.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* ValueLabel(int number) {
    auto* label = new ElidedLabel;
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    SetTextColour(label, Qt::yellow);
    label->setToolTip(QString::fromUtf8(kValueTooltip));
    // A long value ends in "…" at the strip's edge rather than widening the column.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A lowered medium-grey strip with its white caption and yellow value labels.
// A strip that stretches follows the column's width; one that does not keeps
// its designed width. Neither is narrower than its caption and a short value
// need with the platform's font, so that the header panel, and with it the
// column, is as wide as its strips.
QFrame* Strip(const char* caption, std::initializer_list<QLabel*> values, int designWidth, bool stretches) {
    auto* strip = new QFrame;
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Sunken);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    strip->setPalette(palette);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 0, 2, 0);
    row->setSpacing(4);
    auto* captionLabel = new QLabel(QString::fromUtf8(caption));
    SetTextColour(captionLabel, Qt::white);
    captionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(captionLabel);
    // Where a strip holds two values (the date and the time), the first is as
    // wide as its text and the second follows it; the last takes the rest.
    for (QLabel* value : values) {
        const bool last = value == *(values.end() - 1);
        if (!last) value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(value, last ? 1 : 0);
    }
    const int frame = 2 * strip->frameWidth();
    const QMargins margins = row->contentsMargins();
    const int shortValue = captionLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    const int needed = frame + margins.left() + captionLabel->sizeHint().width() + row->spacing() + shortValue +
                       margins.right();
    const int height = std::max(kStripHeight, frame + captionLabel->sizeHint().height());
    if (stretches) {
        strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        strip->setMinimumWidth(needed);
        strip->setFixedHeight(height);
    } else {
        strip->setFixedSize(std::max(designWidth, needed), height);
    }
    return strip;
}

QPushButton* CommandButton(const char* name, const char* caption, const char* tooltip, int icon, bool prominent) {
    auto* button = new QPushButton(ImageListIcon(icon), QString::fromUtf8(caption));
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(tooltip));
    button->setAutoDefault(false);
    // While the window works on the file (a load, an export run) the buttons wait, and look it.
    button->setStyleSheet(prominent ? QStringLiteral("QPushButton { background: #808080; color: yellow; font-weight: bold;"
                                                     " border: 1px solid black; padding: 2px 8px; }"
                                                     "QPushButton:pressed { background: #6a6a6a; }"
                                                     "QPushButton:disabled { color: #c8c8c8; }")
                                    : QStringLiteral("QPushButton { background: #c0c0c0; color: black;"
                                                     " border: 1px solid black; padding: 2px 8px; }"
                                                     "QPushButton:pressed { background: #a8a8a8; }"
                                                     "QPushButton:disabled { color: #808080; }"));
    return button;
}

}  // namespace

QWidget* TfmMain::BuildHeaderPanel() {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("HeaderPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    for (int i = 1; i <= 11; ++i) HeaderLabels[i] = ValueLabel(i);
    HeaderLabels[6]->setCursor(Qt::PointingHandCursor);

    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 6, 6, 14);
    rows->setSpacing(7);
    auto addRow = [rows](std::initializer_list<QFrame*> strips, bool trailingStretch) {
        auto* row = new QHBoxLayout;
        row->setSpacing(7);
        for (QFrame* strip : strips) row->addWidget(strip);
        if (trailingStretch) row->addStretch(1);
        rows->addLayout(row);
    };
    addRow({Strip(" Функция:", {HeaderLabels[2]}, 323, true)}, false);
    addRow({Strip(" Версия формата:", {HeaderLabels[1]}, 137, false), Strip(" Кодировка:", {HeaderLabels[3]}, 179, true)},
           false);
    addRow({Strip(" Отправитель:", {HeaderLabels[4]}, 323, true)}, false);
    addRow({Strip(" Дата и время создания:", {HeaderLabels[5], HeaderLabels[6]}, 323, true)}, false);
    addRow({Strip(" Расчетный счет:", {HeaderLabels[7]}, 323, true)}, false);
    addRow({Strip(" Документ:", {HeaderLabels[8]}, 323, true)}, false);
    rows->addSpacing(8);
    addRow({Strip(" Количество документов для экспорта:", {HeaderLabels[9]}, 323, true)}, false);
    // Documents that are not payment orders (a bank order of a statement, a payment request), counted by kind.
    OtherKindsLabel = ValueLabel(0);
    OtherKindsLabel->setObjectName(QStringLiteral("OtherKindsLabel"));
    OtherKindsLabel->setToolTip(QString());
    addRow({Strip(" Другие документы:", {OtherKindsLabel}, 323, true)}, false);
    addRow({Strip(" Старт:", {HeaderLabels[10]}, 65, false), Strip(" Смещение:", {HeaderLabels[11]}, 89, false)}, true);
    panel->setMinimumHeight(217);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->setFixedHeight(std::max(217, panel->sizeHint().height()));
    return panel;
}

QWidget* TfmMain::BuildButtonPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ButtonPanel"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel->setPalette(palette);
    ksoBalloonButton1 = CommandButton("ksoBalloonButton1", "Экспорт всех документов",
                                      "Выполнить экспорт платежных документов", 6, true);
    ksoBalloonButton2 = CommandButton("ksoBalloonButton2", "Обновить", "Обновить список платежных документов", 19, false);
    ksoBalloonButton3 = CommandButton("ksoBalloonButton3", "Экспорт выделенных документов",
                                      "Выполнить экспорт выделенных платежных документов", 6, true);
    RegisterButton = CommandButton("RegisterButton", "Реестр…",
                                   "Реестр платежей для утверждения: выделенных документов или всех, когда ни один "
                                   "не выделен; печать и PDF",
                                   8, false);
    // Designed sizes, or what the text needs with the platform's font.
    const std::pair<QPushButton*, QSize> designed[] = {{ksoBalloonButton1, {187, 25}},
                                                       {ksoBalloonButton2, {91, 25}},
                                                       {ksoBalloonButton3, {235, 25}},
                                                       {RegisterButton, {91, 25}}};
    for (const auto& [button, size] : designed) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(size.expandedTo(button->sizeHint()));
    }
    // The buttons keep their distance from the column's right edge (50 and 98
    // pixels at the designed width), giving it up before they would be cut.
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 4, 0, 3);
    rows->setSpacing(7);
    auto* first = new QHBoxLayout;
    first->setSpacing(5);
    first->addStretch(1);
    first->addWidget(ksoBalloonButton1);
    first->addWidget(ksoBalloonButton2);
    first->addSpacerItem(new QSpacerItem(50, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    auto* second = new QHBoxLayout;
    second->setSpacing(5);
    second->addStretch(1);
    second->addWidget(RegisterButton);
    second->addWidget(ksoBalloonButton3);
    second->addSpacerItem(new QSpacerItem(98, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    rows->addLayout(first);
    rows->addLayout(second);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->setFixedHeight(std::max(64, panel->sizeHint().height()));
    connect(ksoBalloonButton1, &QPushButton::clicked, this, Guarded(this, &TfmMain::ksoBalloonButton1Click));
    connect(ksoBalloonButton2, &QPushButton::clicked, this, Guarded(this, &TfmMain::ksoBalloonButton2Click));
    connect(ksoBalloonButton3, &QPushButton::clicked, this, Guarded(this, &TfmMain::ksoBalloonButton3Click));
    connect(RegisterButton, &QPushButton::clicked, this, Guarded(this, &TfmMain::PaymentRegisterClick));
    return panel;
}

QWidget* TfmMain::BuildCheckSummary() {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("CheckPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(2);
    auto line = [rows](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(name));
        // Long totals wrap within the column instead of widening it.
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rows->addWidget(label);
        return label;
    };
    CheckSummaryLabel = line("CheckSummaryLabel");
    TotalsLabel = line("TotalsLabel");
    return panel;
}

void TfmMain::BuildGrid() {
    sg = new QTableWidget(kGridRows, 2);
    sg->setObjectName(QStringLiteral("sg"));
    QFont bold = sg->font();
    bold.setBold(true);
    sg->setFont(bold);
    sg->setHorizontalHeaderLabels({QString::fromUtf8("Наименование реквизита"), QString::fromUtf8("Данные")});
    sg->horizontalHeader()->setFont(bold);
    sg->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The data column takes whatever width the captions leave; long values end
    // in "…" there and show whole in the cell's tooltip.
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->setItemDelegate(new ElidedCellTooltip(sg));
    sg->setTextElideMode(Qt::ElideRight);
    sg->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sg->setColumnWidth(0, 202);
    sg->verticalHeader()->hide();
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg->verticalHeader()->setDefaultSectionSize(std::max(16, QFontMetrics(bold).height() + 2));
    sg->setShowGrid(true);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move within the grid; Tab goes on to the problems under it
    // rather than through all of its cells one by one.
    sg->setTabKeyNavigation(false);
    sg->setWordWrap(false);
    for (int row = 1; row <= kGridRows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            sg->setItem(row - 1, column, item);
        }
    // Rows that no field takes stay empty, as separators.
    for (const OrderField& field : kOrderFields)
        if (field.gridRow > 0) sg->item(field.gridRow - 1, 0)->setText(QString::fromUtf8(field.caption));
    // The captions are never cut: the first column is at least as wide as they need.
    sg->resizeColumnToContents(0);
    sg->setColumnWidth(0, std::max(202, sg->columnWidth(0)));
}

QLabel* TfmMain::BuildProblemsList() {
    ProblemsList = new QLabel;
    ProblemsList->setObjectName(QStringLiteral("ProblemsList"));
    ProblemsList->setFrameShape(QFrame::Box);
    ProblemsList->setFrameShadow(QFrame::Plain);
    ProblemsList->setMargin(3);
    // Long messages wrap within the grid's width; the list is as tall as its lines.
    ProblemsList->setWordWrap(true);
    ProblemsList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProblemsList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    // Reached by Tab, read out on focus and its text selectable, so that the
    // problems need neither the mouse nor a tooltip.
    ProblemsList->setTextFormat(Qt::PlainText);
    ProblemsList->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ProblemsList->setFocusPolicy(Qt::StrongFocus);
    ProblemsList->setAccessibleDescription(QString::fromUtf8("Замечания проверки к документу в таблице"));
    ProblemsList->setAutoFillBackground(true);
    ProblemsList->hide();  // until a document with problems is shown
    return ProblemsList;
}

QWidget* TfmMain::BuildDocumentPanel() {
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("LeftColumn"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildHeaderPanel());
    column->addWidget(BuildButtonPanel());
    column->addWidget(BuildCheckSummary());
    ListBox2 = new PayeeListBox;
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox2->setFrameShape(QFrame::Box);
    ListBox2->setFrameShadow(QFrame::Plain);
    ListBox2->setUniformItemSizes(true);  // keeps a list of 100,000 payees quick
    // Room for a check mark and the mark of a document sent before, side by side.
    ListBox2->setIconSize(QSize(34, 16));
    column->addWidget(ListBox2, 1);
    connect(ListBox2, &PayeeListBox::currentRowChanged, this, Guarded(this, &TfmMain::ListBox2Click));
    connect(ListBox2, &PayeeListBox::clicked, this, Guarded(this, &TfmMain::ListBox2Click));
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Guarded([this] { ShowTotals(); }));
    // Ctrl+A selects every document wherever the focus is in this column; the
    // grid keeps its own Ctrl+A, which selects its rows.
    SelectAllDocuments = new QAction(QString::fromUtf8("Выделить все документы"), left);
    SelectAllDocuments->setObjectName(QStringLiteral("SelectAllDocuments"));
    SelectAllDocuments->setShortcut(QKeySequence::SelectAll);
    SelectAllDocuments->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    left->addAction(SelectAllDocuments);
    connect(SelectAllDocuments, &QAction::triggered, this, Guarded(this, &TfmMain::SelectAllDocumentsClick));

    BuildGrid();
    // Under the grid, the problems of the document it shows, in words.
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RightColumn"));
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    rightColumn->addWidget(sg, 1);
    rightColumn->addWidget(BuildProblemsList());

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(8);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    Splitter1->addWidget(left);
    Splitter1->addWidget(right);
    // The column goes no narrower than its strips and buttons need whole (with
    // the platform's font more than 200 pixels); the grid no narrower than 200.
    left->setMinimumWidth(std::max(200, left->minimumSizeHint().width()));
    right->setMinimumWidth(200);
    // Tab goes from the list to the grid, then to the problems under it.
    QWidget::setTabOrder(ListBox2, sg);
    QWidget::setTabOrder(sg, ProblemsList);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kLeftColumnWidth, 440});

    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
    return tab;
}
