#include "support/MainWindowFixture.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "ui/viewer/LogForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/MainForm.h"

#include <QCoreApplication>

std::string ExchangeFileWith(const std::vector<FixtureOrder>& orders) {
    std::string text =
        "1CClientBankExchange\r\nВерсияФормата=1.02\r\nКодировка=Windows\r\nОтправитель=Бухгалтерия предприятия\r\n"
        "Получатель=\r\nДатаСоздания=20.12.2026\r\nВремяСоздания=09:41:07\r\nДатаНачала=20.12.2026\r\n"
        "ДатаКонца=20.12.2026\r\nРасчСчет=40702810900000001234\r\nДокумент=Платежное поручение\r\n";
    for (const FixtureOrder& o : orders) {
        text += "СекцияДокумент=Платежное поручение\r\nНомер=" + std::string(o.number) + "\r\nДата=" + o.date +
                "\r\nСумма=" + o.amount +
                "\r\nПлательщикСчет=40702810900000001234\r\nПлательщик1=ООО \"Ромашка\"\r\n"
                "ПлательщикИНН=7701000001\r\nПлательщикКПП=770101001\r\nПлательщикРасчСчет=40702810900000001234\r\n"
                "ПлательщикБанк1=АКБ \"Талва\"\r\nПлательщикБИК=044500001\r\nПлательщикКорсчет=30101810400000000001\r\n"
                "ПолучательСчет=40702810500000005678\r\nПолучатель1=" + o.payee +
                "\r\nПолучательИНН=7702000002\r\nПолучательРасчСчет=40702810500000005678\r\n"
                "ПолучательБанк1=ПАО Банк\r\nПолучательБИК=044500002\r\nПолучательКорсчет=30101810400000000002\r\n"
                "ВидПлатежа=электронно\r\nОчередность=5\r\nНазначениеПлатежа=Оплата по счету " + o.number +
                "\r\nКонецДокумента\r\n";
    }
    text += "КонецФайла\r\n";
    return Win1251(text);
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
    if (fmMain) fmMain->close();
    fmLog.reset();
    aboutBox.reset();
    fmProperty.reset();
    fmMain.reset();
    fmMain = std::make_unique<TfmMain>(dir.ProgramDir() + "Export");
    fmProperty = std::make_unique<TfmProperty>(fmMain.get());
    aboutBox = std::make_unique<TAboutBox>(fmMain.get());
    fmLog = std::make_unique<TfmLog>(fmMain.get());
    fmMain->AttachWindows(fmProperty.get(), aboutBox.get(), fmLog.get());
    fmMain->show();  // the first activation runs from the event loop, as in the program
    QCoreApplication::processEvents();
}

std::string MainWindowFixture::BankPath() const {
    return dir.ProgramDir() + "export" + kPathSeparator + "bank.txt";
}

std::string MainWindowFixture::Log() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")); }

std::string MainWindowFixture::Bank() const { return Cp1251ToUtf8(ReadBytes(BankPath())); }
