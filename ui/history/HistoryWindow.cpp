#include "ui/history/HistoryWindow.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/register/RunRegister.h"
#include "core/sentorders/NotReachedMarks.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/history/HistoryTexts.h"
#include "ui/history/RunOrdersModel.h"
#include "ui/history/RunsModel.h"
#include "ui/register/RegisterPreview.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

// The window's size where the screen has room, and the least it keeps: what
// a screen of 1366 × 768 at 150 % less the taskbar (910 × 472 points) still
// holds whole with the window's frame.
const QSize kDesignedSize(1000, 640);
const QSize kMinimumSize(720, 400);
// The searching waits this long after the last key, so that typing is not held up.
constexpr int kSearchDelayMilliseconds = 250;
// A register of more orders than this takes its pages long to lay out: the user is asked first.
constexpr int kOrdersWithoutQuestion = 5000;

// Cells of a path too long for them keep its start and its file's name, "…" between.
class PathCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

QTableView* Table(const char* name, QAbstractItemView::SelectionMode selection) {
    auto* table = new QTableView;
    table->setObjectName(QLatin1String(name));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    // Rows of one height: a run of a hundred thousand orders scrolls as quickly as one of ten.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

QPushButton* Button(const char* name, const char* caption, const char* tooltip = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    if (tooltip) button->setToolTip(QString::fromUtf8(tooltip));
    return button;
}

QDateEdit* DayEdit(const char* name) {
    auto* edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));  // as the journal and the bank write days
    return edit;
}

QDate DayOf(const LocalDateTime& when) { return QDate(when.year, when.month, when.day); }

CalendarDate CalendarDayOf(const QDate& day) { return CalendarDate{day.year(), day.month(), day.day()}; }

// "Реестр экспорта 2026-12-20 10-15-02.pdf".
QString RunRegisterPdfName(const LocalDateTime& run) {
    return QString::asprintf("%04d-%02d-%02d %02d-%02d-%02d.pdf", run.year, run.month, run.day, run.hour, run.minute,
                             run.second)
        .prepend(QString::fromUtf8("Реестр экспорта "));
}

// A read of the journal as the window's thread takes it: what was read, or what escaped the read.
struct JournalRead {
    std::shared_ptr<const SentHistory> history;
    std::exception_ptr escaped;
};

}  // namespace

TfmHistory::TfmHistory(HistorySetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    BuildWindow();
    ReadJournal(INT64_MIN);
}

TfmHistory::~TfmHistory() = default;

void TfmHistory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FitToScreen(this);
}

void TfmHistory::BuildWindow() {
    setObjectName(QStringLiteral("fmHistory"));
    setWindowTitle(QString::fromUtf8("История экспорта"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumSize);
    QSize size = kDesignedSize;
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10).expandedTo(kMinimumSize);
    resize(size);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("SearchEdit"));
    search_->setPlaceholderText(QString::fromUtf8("номер, получатель, ИНН, счет или сумма — во всех экспортах"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(QString::fromUtf8("&Найти:"));
    searchLabel->setBuddy(search_);
    from_ = DayEdit("FromDate");
    to_ = DayEdit("ToDate");
    auto* fromLabel = new QLabel(QString::fromUtf8("Экспорты &с"));
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QString::fromUtf8("п&о"));
    toLabel->setBuddy(to_);
    shown_ = new QLabel;
    shown_->setObjectName(QStringLiteral("ShownLabel"));
    shown_->setWordWrap(true);
    shown_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    runsTable_ = Table("RunsTable", QAbstractItemView::SingleSelection);
    runs_ = new RunsModel(this);
    runsTable_->setModel(runs_);
    runsTable_->setItemDelegateForColumn(RunsModel::BankFile, new PathCells(runsTable_));
    runsTable_->setColumnWidth(RunsModel::When, 140);
    runsTable_->setColumnWidth(RunsModel::Orders, 80);
    runsTable_->setColumnWidth(RunsModel::Sum, 120);
    runsTable_->setColumnWidth(RunsModel::BankFile, 250);
    ordersTable_ = Table("OrdersTable", QAbstractItemView::ExtendedSelection);
    orders_ = new RunOrdersModel(this);
    ordersTable_->setModel(orders_);
    const std::pair<int, int> widths[] = {{RunOrdersModel::Number, 55},       {RunOrdersModel::Date, 85},
                                          {RunOrdersModel::Payee, 240},       {RunOrdersModel::PayeeInn, 110},
                                          {RunOrdersModel::PayeeAccount, 165}, {RunOrdersModel::Amount, 110}};
    for (const auto& [column, width] : widths) ordersTable_->setColumnWidth(column, width);
    auto* tables = new QSplitter(Qt::Vertical);
    tables->setObjectName(QStringLiteral("HistorySplitter"));
    tables->setChildrenCollapsible(false);
    tables->addWidget(runsTable_);
    tables->addWidget(ordersTable_);
    tables->setSizes({220, 300});

    notReached_ = Button("NotReachedButton", "Не &дошло до банка…",
                         "Отметить экспорт или выделенные его поручения как не дошедшие до банка: следующий экспорт не "
                         "будет спрашивать о них как об уже экспортированных");
    register_ = Button("RunRegisterButton", "&Реестр экспорта…", "Реестр платежей всех поручений экспорта, для архива");
    QPushButton* close = Button("CloseButton", "&Закрыть");

    auto* filters = new QHBoxLayout;
    filters->addWidget(searchLabel);
    filters->addWidget(search_, 1);
    filters->addSpacing(12);
    filters->addWidget(fromLabel);
    filters->addWidget(from_);
    filters->addWidget(toLabel);
    filters->addWidget(to_);
    auto* commands = new QHBoxLayout;
    commands->addWidget(notReached_);
    commands->addWidget(register_);
    commands->addStretch(1);
    commands->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(filters);
    column->addWidget(shown_);
    column->addWidget(tables, 1);
    column->addLayout(commands);
    setTabOrder(search_, from_);
    setTabOrder(from_, to_);
    setTabOrder(to_, runsTable_);
    setTabOrder(runsTable_, ordersTable_);
    setTabOrder(ordersTable_, notReached_);
    search_->setFocus();

    searchDelay_.setSingleShot(true);
    searchDelay_.setInterval(kSearchDelayMilliseconds);
    connect(&searchDelay_, &QTimer::timeout, this, Guarded(this, &TfmHistory::ApplyFilter));
    connect(search_, &QLineEdit::textChanged, this, [this] { searchDelay_.start(); });
    connect(search_, &QLineEdit::returnPressed, this, Guarded([this] {
                searchDelay_.stop();
                ApplyFilter();
            }));
    connect(from_, &QDateEdit::dateChanged, this, Guarded([this] { ApplyFilter(); }));
    connect(to_, &QDateEdit::dateChanged, this, Guarded([this] { ApplyFilter(); }));
    connect(runsTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { ShowChosenRun(); }));
    connect(notReached_, &QPushButton::clicked, this, Guarded(this, &TfmHistory::MarkNotReached));
    connect(register_, &QPushButton::clicked, this, Guarded(this, &TfmHistory::ShowRunRegister));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmHistory::ReadJournal(std::int64_t chosenMoment) {
    history_.reset();
    view_ = HistoryView();
    orders_->Show(nullptr, -1, {});
    runs_->Show(nullptr, nullptr, false);
    shown_->setText(QString::fromUtf8("Чтение журнала экспортированных поручений…"));
    EnableCommands();
    setCursor(Qt::BusyCursor);
    // The read owns what it reads until the window takes it: the window may go first.
    auto read = std::make_shared<JournalRead>();
    const std::string path = setup_.journalPath;
    AppSeams().runInBackground(
        this,
        [read, path] {
            try {
                read->history = std::make_shared<const SentHistory>(SentHistory::Read(path));
            } catch (...) {
                read->escaped = std::current_exception();
            }
        },
        Guarded([this, read, chosenMoment] {
            unsetCursor();
            if (read->escaped) {
                shown_->setText(QString::fromUtf8("История экспорта не показана."));
                std::rethrow_exception(read->escaped);
            }
            ShowHistory(read->history, chosenMoment);
        }));
}

void TfmHistory::ShowHistory(std::shared_ptr<const SentHistory> history, std::int64_t chosenMoment) {
    history_ = std::move(history);
    const std::string problem = history_->ProblemMessage(setup_.journalPath);
    if (!history_->IsUnderstood()) {
        shown_->setText(FromCp1251(problem));
        EnableCommands();
        ShowMessage(problem);
        return;
    }
    const std::vector<SentHistory::Run>& runs = history_->Runs();
    for (QDateEdit* edit : {from_, to_}) edit->setEnabled(!runs.empty());
    if (runs.empty()) {
        shown_->setText(QString::fromUtf8("В журнале экспортированных поручений нет ни одного экспорта."));
        EnableCommands();
        return;
    }
    // The range is the journal's first day to its last, until the user narrows it.
    const QDate first = DayOf(runs.front().when), last = DayOf(runs.back().when);
    for (QDateEdit* edit : {from_, to_}) {
        const QSignalBlocker quiet(edit);
        const QDate shown = edit->date();
        edit->setDateRange(first, last);
        if (edit == from_ && (shown < first || shown > last || chosenMoment == INT64_MIN)) edit->setDate(first);
        if (edit == to_ && (shown < first || shown > last || chosenMoment == INT64_MIN)) edit->setDate(last);
    }
    ApplyFilter();
    if (chosenMoment != INT64_MIN) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (SentRunMoment(runs[r].when) == chosenMoment && runs_->RowOf(static_cast<int>(r)) >= 0)
                runsTable_->selectRow(runs_->RowOf(static_cast<int>(r)));
    }
    if (!problem.empty()) ShowMessage(problem);
}

void TfmHistory::ApplyFilter() {
    if (!history_ || !history_->IsUnderstood()) return;
    const int chosen = ChosenRun();
    HistoryFilter filter;
    filter.from = CalendarDayOf(from_->date());
    filter.to = CalendarDayOf(to_->date());
    filter.text = ToCp1251(search_->text());
    searched_ = !HistoryQuery(filter.text).Empty();
    view_ = ViewHistory(*history_, filter);
    runs_->Show(history_.get(), &view_, searched_);
    shown_->setText(FromCp1251(ShownText(view_, searched_)));
    const int row = runs_->RowOf(chosen) >= 0 ? runs_->RowOf(chosen) : (view_.runs.empty() ? -1 : 0);
    if (row >= 0) runsTable_->selectRow(row);
    ShowChosenRun();
}

int TfmHistory::ChosenRun() const {
    const QModelIndex current = runsTable_->selectionModel()->currentIndex();
    return current.isValid() ? runs_->RunOf(current.row()) : -1;
}

void TfmHistory::ShowChosenRun() {
    const int run = ChosenRun();
    if (!history_ || run < 0)
        orders_->Show(nullptr, -1, {});
    else
        orders_->Show(history_.get(), run, OrdersShown(*history_, view_, run));
    EnableCommands();
}

std::vector<int> TfmHistory::ChosenOrders() const {
    std::vector<int> chosen;
    for (const QModelIndex& row : ordersTable_->selectionModel()->selectedRows()) chosen.push_back(orders_->OrderOf(row.row()));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void TfmHistory::EnableCommands() {
    const bool chosen = history_ && history_->IsUnderstood() && ChosenRun() >= 0;
    notReached_->setEnabled(chosen);
    register_->setEnabled(chosen);
    // The search box waits for the user from the start; it goes only where there is nothing to search.
    search_->setEnabled(!history_ || (history_->IsUnderstood() && !history_->Runs().empty()));
}

void TfmHistory::MarkNotReached() {
    const int run = ChosenRun();
    if (!history_ || run < 0) return;
    const SentHistory::Run& of = history_->Runs()[static_cast<std::size_t>(run)];
    // The orders chosen of the run, or all of them where none is.
    std::vector<int> chosen = ChosenOrders();
    const bool wholeRun = chosen.empty();
    if (wholeRun)
        for (int i = of.firstOrder; i < of.firstOrder + of.orders; ++i) chosen.push_back(i);
    const SentHistory::MarkScope scope = history_->ScopeOfMark(run, chosen);
    if (scope.orders == 0) {
        ShowMessage(NotReachedMessage(of.when, NotReachedUpdate()));
        return;
    }
    NotReachedOrders orders;
    orders.orders = scope.orders;
    orders.sum = scope.sum;
    orders.unreadAmounts = scope.unreadAmounts;
    if (!AskQuestion(NotReachedQuestion(of.when, orders, wholeRun))) return;

    NotReachedRequest request;
    request.journalPath = setup_.journalPath;
    request.logPath = setup_.logPath;
    request.timeStamp = setup_.timeStamp;
    request.markedAt = AppSeams().now();
    request.run = of.when;
    if (!wholeRun) request.keys = scope.keys;
    const std::int64_t moment = SentRunMoment(of.when);
    const LocalDateTime when = of.when;
    notReached_->setEnabled(false);
    register_->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The journal's lock may be another program's for a while: the window waits without being held.
    auto update = std::make_shared<NotReachedUpdate>();
    AppSeams().runInBackground(
        this, [update, request] { *update = MarkOrdersNotReached(request); },
        Guarded([this, update, when, moment] {
            unsetCursor();
            ShowMessage(NotReachedMessage(when, *update));
            ReadJournal(moment);
        }));
}

void TfmHistory::ShowRunRegister() {
    const int run = ChosenRun();
    if (!history_ || run < 0) return;
    const SentHistory::Run& of = history_->Runs()[static_cast<std::size_t>(run)];
    if (of.orders > kOrdersWithoutQuestion &&
        !AskQuestion(Win1251("Поручений в реестре: ") + CountText(of.orders) +
                     Win1251(". Это сотни листов, и программа будет составлять их долго. Составить реестр?")))
        return;
    const Seams& seams = AppSeams();
    std::unique_ptr<RegisterPreview> preview;
    setCursor(Qt::BusyCursor);
    preview = std::make_unique<RegisterPreview>(MakeRunRegister(*history_, run, seams.now(), *seams.formats),
                                                RunRegisterPdfName(of.when), setup_.pdfSaved, this);
    unsetCursor();
    seams.execDialog(*preview);
}
