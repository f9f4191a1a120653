#include "ui/mainwindow/DocumentPanel.h"

#include "core/base/Cp1251.h"
#include "core/exchange/FileProblems.h"
#include "core/exporting/LoadedDocuments.h"
#include "ui/base/GivingWayColumn.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/DetailsGrid.h"
#include "ui/mainwindow/HeaderPanel.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/mainwindow/ProblemsList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kLeftColumnWidth = 339;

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

// Brings the tab that page is of to the front, where page is a tab's page.
void BringTabForward(QWidget* page) {
    for (QWidget* parent = page->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
            if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
            return;
        }
}

}  // namespace

DocumentPanel::DocumentPanel(LoadedDocuments& documents, QWidget* parent)
    : QWidget(parent), documents_(documents), marks_(documents) {
    setObjectName(QStringLiteral("Tab2"));
    QWidget* left = BuildLeftColumn();
    QWidget* right = BuildRightColumn();

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(8);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(true);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The column goes no narrower than its strips and buttons need whole (with
    // the platform's font more than 200 pixels); the grid no narrower than 200.
    left->setMinimumWidth(std::max(200, left->minimumSizeHint().width()));
    right->setMinimumWidth(200);
    // Tab goes from the list to the grid, then to the problems under it.
    QWidget::setTabOrder(ListBox2, sg);
    QWidget::setTabOrder(sg, problems_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kLeftColumnWidth, 440});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

QWidget* DocumentPanel::BuildLeftColumn() {
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("LeftColumn"));
    // Where the tab is short (a small screen, 125 % or 150 %) the header
    // strips give way, scrolled, and the payee list keeps its room.
    auto* column = new GivingWayColumn(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->AddWidget(BuildHeader(), GivingWayColumn::Way::Shrinks);
    column->AddWidget(BuildButtonPanel());
    column->AddWidget(BuildCheckSummary());
    ListBox2 = new PayeeListBox;
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox2->setFrameShape(QFrame::Box);
    ListBox2->setFrameShadow(QFrame::Plain);
    ListBox2->setUniformItemSizes(true);  // keeps a list of 100,000 payees quick
    // Room for a check mark and the mark of a document sent before, side by side.
    ListBox2->setIconSize(QSize(34, 16));
    column->AddWidget(ListBox2, GivingWayColumn::Way::KeepsRoom, 1);
    connect(ListBox2, &PayeeListBox::currentRowChanged, this, &DocumentPanel::entryChosen);
    connect(ListBox2, &PayeeListBox::clicked, this, &DocumentPanel::entryChosen);
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Guarded([this] { ShowTotals(); }));
    // Ctrl+A selects every document wherever the focus is in this column; the
    // grid keeps its own Ctrl+A, which selects its rows.
    SelectAllDocuments = new QAction(QString::fromUtf8("Выделить все документы"), left);
    SelectAllDocuments->setObjectName(QStringLiteral("SelectAllDocuments"));
    SelectAllDocuments->setShortcut(QKeySequence::SelectAll);
    SelectAllDocuments->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    left->addAction(SelectAllDocuments);
    connect(SelectAllDocuments, &QAction::triggered, ListBox2, &PayeeListBox::selectAll);
    return left;
}

QWidget* DocumentPanel::BuildHeader() {
    header_ = new HeaderPanel;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("HeaderScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the strips are read, never worked in
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(header_);
    // As wide as the strips need whole beside a scroll bar; shrunk, two rows of strips still show.
    scroll->setMinimumWidth(header_->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setMinimumHeight(header_->RowsHeight(2));
    return scroll;
}

QWidget* DocumentPanel::BuildButtonPanel() {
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
    connect(ksoBalloonButton1, &QPushButton::clicked, this, &DocumentPanel::exportAllClicked);
    connect(ksoBalloonButton2, &QPushButton::clicked, this, &DocumentPanel::refreshClicked);
    connect(ksoBalloonButton3, &QPushButton::clicked, this, &DocumentPanel::exportSelectedClicked);
    connect(RegisterButton, &QPushButton::clicked, this, &DocumentPanel::registerClicked);
    return panel;
}

QWidget* DocumentPanel::BuildCheckSummary() {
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

QWidget* DocumentPanel::BuildRightColumn() {
    sg = new DetailsGrid;
    problems_ = new ProblemsList;
    // Under the grid, the problems of the document it shows, in words.
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RightColumn"));
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sg, 1);
    column->addWidget(problems_);
    return right;
}

std::vector<QWidget*> DocumentPanel::FileControls() const {
    return {ksoBalloonButton1, ksoBalloonButton2, ksoBalloonButton3, RegisterButton, ListBox2};
}

std::vector<QAction*> DocumentPanel::FileActions() const { return {SelectAllDocuments}; }

void DocumentPanel::ForgetFile() { ListBox2->Entries()->Clear(); }

void DocumentPanel::ShowFile() {
    const LoadedFile& file = documents_.File();
    header_->ShowFile(file);
    marks_.Forget();
    ListBox2->Entries()->Show(file.Summaries(), [this](int k, int role) { return marks_.Of(k, role); });
    ShowCheckSummary();
    fileTotal_ = AmountTotal();
    for (int k = 0; k < file.DocCount(); ++k) fileTotal_.Add(documents_.Checks().Kopecks(k));
    ShowTotals();
}

void DocumentPanel::ShowCurrentOrder() {
    const LoadedFile& file = documents_.File();
    sg->ShowOrder(file.CurrentOrder());
    ShowCurrentProblems();
}

void DocumentPanel::ShowMarksAnew() {
    marks_.Forget();
    ListBox2->Entries()->RolesChanged();
    ShowCheckSummary();
    ShowCurrentProblems();
}

void DocumentPanel::ShowCurrentProblems() {
    const LoadedFile& file = documents_.File();
    const DocumentProblems problems = ProblemsOf(documents_.Checks(), file, file.DocIndex);
    sg->MarkRows(problems);
    problems_->ShowProblems(problems);
}

void DocumentPanel::ShowCheckSummary() {
    CheckSummaryLabel->setText(FromCp1251(CheckSummaryText(documents_.Checks()) + documents_.SentOrders().SummaryText()));
}

void DocumentPanel::ShowTotals() {
    AmountTotal selected;
    for (const QItemSelectionRange& range : ListBox2->selectionModel()->selection())
        for (int k = range.top(); k <= range.bottom(); ++k) selected.Add(documents_.Checks().Kopecks(k));
    TotalsLabel->setText(FromCp1251(TotalsText(fileTotal_, selected)));
}

void DocumentPanel::MakeEntryCurrent(int k) {
    // From the menu the help tab may be in front, where the list cannot take the focus.
    BringTabForward(this);
    ListBox2->setFocus();
    settingCurrentEntry_ = true;
    if (k >= 0 && k < ListBox2->count())
        ListBox2->selectionModel()->setCurrentIndex(ListBox2->model()->index(k, 0), QItemSelectionModel::NoUpdate);
    settingCurrentEntry_ = false;
}

void DocumentPanel::AfterLoad() {
    // After the work: the list takes the focus only once it is enabled again.
    MakeEntryCurrent(0);
    const LoadedFile& file = documents_.File();
    const std::string findings = LoadFindingsMessage(file.Path(), file.Findings());
    if (!findings.empty()) ShowWarning(findings);
    const std::string journalProblem = documents_.SentOrders().ProblemToTell();
    if (!journalProblem.empty()) ShowWarning(journalProblem);
}

void DocumentPanel::ShowChosenEntry() {
    if (settingCurrentEntry_ || ListBox2->currentRow() < 0) return;
    LoadedFile& file = documents_.File();
    file.DocIndex = ListBox2->currentRow();
    file.ParseDocument();
    ShowCurrentOrder();
}

void DocumentPanel::ShowNextWithProblems() {
    LoadedFile& file = documents_.File();
    if (file.DocCount() == 0) {
        ShowMessage(Win1251("Документы не загружены: показывать нечего. Выгрузите платежные поручения из 1С и "
                            "нажмите «Обновить»."));
        return;
    }
    const int next = documents_.Checks().NextWithProblems(file.DocIndex);
    if (next < 0) {
        ShowMessage(Win1251("Проверка не нашла ни ошибок, ни предупреждений ни в одном документе."));
        return;
    }
    // The selection made for an export stays as it is: only the document shown moves.
    file.DocIndex = next;
    file.ParseDocument();
    ShowCurrentOrder();
    MakeEntryCurrent(next);
}

DocumentSelection DocumentPanel::Selection() const {
    DocumentSelection selection(ListBox2->count());
    for (const QItemSelectionRange& range : ListBox2->selectionModel()->selection())
        selection.Select(range.top(), range.bottom());
    return selection;
}

std::vector<int> DocumentPanel::SelectedRows() const { return ListBox2->SelectedRows(); }
