#include "support/MainWindowFixture.h"

#include "support/ExchangeFileBuilder.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/HelpBrowser.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/settings/CalcEdit.h"
#include "ui/settings/FileNameEdit.h"
#include "ui/settings/PropertyForm.h"
#include "ui/viewer/LogForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QIcon>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Far beyond the window's own wait for its first paint.
constexpr qint64 kActivationDeadlineMilliseconds = 10000;

}  // namespace

std::string ExchangeFileWith(const std::vector<FixtureOrder>& orders) {
    std::vector<PaymentOrderValues> values;
    for (const FixtureOrder& o : orders) {
        PaymentOrderValues& order = values.emplace_back();
        order.payee = Win1251(o.payee);
        order.amount = Win1251(o.amount);
        order.number = Win1251(o.number);
        order.date = Win1251(o.date);
        order.purpose = Win1251("Оплата по счету ") + order.number;
    }
    return ExchangeFileOf(values);
}

std::vector<FixtureOrder> FourOrders() {
    return {{"ООО \"Альфа\"", "100.00", "11", "01.12.2026"},
            {"ООО \"Бета\"", "200.50", "12", "02.12.2026"},
            {"ИП Гамма", "300", "13", "03.12.2026"},
            {"АО \"Дельта\"", "4000.75", "14", "04.12.2026"}};
}

MainWindowFixture::MainWindowFixture() {
    dir.MakeDir("log");
    dir.MakeDir("export");
    dir.MakeDir("help");
}

MainWindowFixture::~MainWindowFixture() {
    if (fmMain) fmMain->close();
}

void MainWindowFixture::WriteSettings(const std::string& importFile, const std::string& exportFile, int logSize) {
    dir.Write("system.ini", "[Main]\r\nImportFile=" + importFile + "\r\nExportFile=" + exportFile +
                                "\r\nLogSize=" + std::to_string(logSize) + "\r\n");
}

void MainWindowFixture::WriteExchangeFile(const std::string& bytes) { dir.Write("1c_to_kl.txt", bytes); }

void MainWindowFixture::Start() {
    CreateWindows();
    fmMain->show();  // the first activation runs from the event loop, as in the program
    WaitForActivation();
}

void MainWindowFixture::CreateWindows() {
    if (fmMain) fmMain->close();
    fmLog.reset();
    aboutBox.reset();
    fmProperty.reset();
    fmMain.reset();
    fmMain = std::make_unique<TfmMain>(dir.ProgramDir() + "Export");
    activationEnded_ = false;
    QObject::connect(fmMain.get(), &TfmMain::activationEnded, fmMain.get(), [this] { activationEnded_ = true; });
    fmProperty = std::make_unique<TfmProperty>(fmMain.get());
    aboutBox = std::make_unique<TAboutBox>(fmMain.get());
    fmLog = std::make_unique<TfmLog>(fmMain.get());
    fmMain->AttachWindows(fmProperty.get(), aboutBox.get(), fmLog.get());
}

void MainWindowFixture::WaitForActivation() {
    QElapsedTimer waited;
    waited.start();
    while (!activationEnded_ && waited.elapsed() < kActivationDeadlineMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(activationEnded_) << "the activation did not end";
    QCoreApplication::processEvents();  // what the activation left to the event loop
}

std::string MainWindowFixture::BankPath() const {
    return dir.ProgramDir() + "export" + kPathSeparator + "bank.txt";
}

std::string MainWindowFixture::Log() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")); }

std::string MainWindowFixture::Bank() const { return Cp1251ToUtf8(ReadBytes(BankPath())); }

QWidget* MainWindowFixture::Control(const char* name) const {
    const QString objectName = QLatin1String(name);
    QWidget* found = fmMain->centralWidget()->findChild<QWidget*>(objectName);
    if (!found) found = fmMain->statusBar()->findChild<QWidget*>(objectName);
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

PayeeListBox* MainWindowFixture::List() const { return Control<PayeeListBox>("ListBox2"); }

std::string MainWindowFixture::EntryText(int row) const {
    return List()->EntryData(row, Qt::DisplayRole).toString().toStdString();
}

QIcon MainWindowFixture::EntryIcon(int row) const {
    return qvariant_cast<QIcon>(List()->EntryData(row, Qt::DecorationRole));
}

QString MainWindowFixture::EntryToolTip(int row) const { return List()->EntryData(row, Qt::ToolTipRole).toString(); }
QTabWidget* MainWindowFixture::Pages() const {
    return fmMain->centralWidget()->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}
QWidget* MainWindowFixture::HelpTab() const { return Control("Tab1"); }
QWidget* MainWindowFixture::ExportTab() const { return Control("Tab2"); }
QTabBar* MainWindowFixture::TopicTabs() const { return Control<QTabBar>("PageControl2"); }
HelpBrowser* MainWindowFixture::Web() const { return Control<HelpBrowser>("Web"); }
QPushButton* MainWindowFixture::Button(const char* name) const { return Control<QPushButton>(name); }

QLabel* MainWindowFixture::HeaderValue(int number) const {
    return Control("HeaderPanel")->findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
}

QLabel* MainWindowFixture::StatusPanel(int index) const {
    return fmMain->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index));
}

QLabel* MainWindowFixture::Image(int number) const {
    return fmMain->centralWidget()->findChild<QLabel*>(QStringLiteral("Image%1").arg(number));
}

QAction* MainWindowFixture::MenuItem(const char* name) const {
    return fmMain->menuBar()->findChild<QAction*>(QLatin1String(name));
}

QString MainWindowFixture::GridCell(int row, int column) const {
    auto* grid = Control<QTableWidget>("sg");
    if (row == 0) return grid->horizontalHeaderItem(column)->text();
    return grid->item(row - 1, column)->text();
}

void ClickDialogButton(QDialog& dialog, const char* button) {
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

void SetDialogFileField(QDialog& dialog, const char* field, const std::string& path) {
    auto* found = dialog.findChild<FileNameEdit*>(QLatin1String(field));
    ASSERT_NE(found, nullptr) << field;
    found->SetFileName(path);
}

void SetDialogLogSize(QDialog& dialog, int logSize) {
    auto* found = dialog.findChild<CalcEdit*>(QStringLiteral("RxCalcEdit1"));
    ASSERT_NE(found, nullptr);
    found->SetValue(logSize);
}

void MainWindowFixture::ChangeSettings(const std::string& importFile, const std::string& exportFile, int logSize) {
    seams.dialogSteps.push_back([=](QDialog& dialog) {
        SetDialogFileField(dialog, "feImportFile", importFile);
        SetDialogFileField(dialog, "feExportFile", exportFile);
        SetDialogLogSize(dialog, logSize);
        ClickDialogButton(dialog, "bOK");
        return dialog.result();
    });
    MenuItem("mProperty")->trigger();
}

void MainWindowFixture::StartWithFourOrders() {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath());
    Start();
}

void MainWindowFixture::Choose(const char* item) {
    QMetaObject::invokeMethod(MenuItem(item), &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void MainWindowFixture::ClickEntry(int row, Qt::KeyboardModifiers modifiers) {
    PayeeListBox* list = List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(list->model()->index(row, 0)).center());
}
