// The register of payments from the real window: its preview for all and for
// the selected documents, printing through the system's print dialog, and the
// PDF file it saves, read back with pdftotext as a searcher would read it.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/GeneratedExchangeFile.h"
#include "support/HeldFile.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/register/RegisterPreview.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

#ifdef _WIN32
// Windows has no poppler: under Wine the host's own tools read the PDF. Wine
// starts a program of the host by its path on drive Z:, and the tool is given
// the file by the name the host knows it by.
QString PopplerProgram(const char* tool) {
    const QString host = QStringLiteral("Z:/usr/bin/") + QLatin1String(tool);
    return QFile::exists(host) ? host : QString();
}
QString PopplerPath(const std::filesystem::path& path) {
    using ToHostName = char*(CDECL*)(LPCWSTR);
    const auto toHostName =
        reinterpret_cast<ToHostName>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"));
    if (!toHostName) return QString::fromStdWString(path.wstring());
    char* name = toHostName(path.wstring().c_str());
    const QString result = name ? QString::fromUtf8(name) : QString();
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}
#else
QString PopplerProgram(const char* tool) { return QStandardPaths::findExecutable(QLatin1String(tool)); }
QString PopplerPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
#endif

// What a poppler tool prints for the PDF file pdf (UTF-8).
#ifdef _WIN32
// Wine starts a host program with neither a process handle to wait on nor
// the pipes it was given: a host shell runs the tool into a file beside the
// PDF and then renames it, and the file is there once the tool has ended.
std::string Poppler(const char* tool, const QStringList& arguments, const std::filesystem::path& pdf) {
    const QString program = PopplerProgram(tool);
    EXPECT_FALSE(program.isEmpty()) << tool << " is missing: tools/install-packages.sh installs poppler-utils";
    const std::filesystem::path output = pdf.parent_path() / "poppler-output.txt";
    std::filesystem::remove(output);
    const auto quoted = [](const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); };
    QString script = quoted(QStringLiteral("/usr/bin/") + QLatin1String(tool));
    for (const QString& argument : arguments) script += QLatin1Char(' ') + quoted(argument);
    const QString partial = PopplerPath(output) + QStringLiteral(".partial");
    script += QStringLiteral(" >") + quoted(partial) + QStringLiteral(" 2>&1; mv ") + quoted(partial) +
              QLatin1Char(' ') + quoted(PopplerPath(output));
    std::wstring commandLine = L"Z:\\bin\\sh -c \"" + script.toStdWString() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const bool ok =
        CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    EXPECT_TRUE(ok) << tool << ": " << GetLastError();
    if (!ok) return {};
    for (int waited = 0; !std::filesystem::exists(output) && waited < 60000; waited += 50) Sleep(50);
    EXPECT_TRUE(std::filesystem::exists(output)) << tool << " gave nothing in a minute";
    return ReadBytes(output);
}
#else
std::string Poppler(const char* tool, const QStringList& arguments, const std::filesystem::path&) {
    const QString program = PopplerProgram(tool);
    EXPECT_FALSE(program.isEmpty()) << tool << " is missing: tools/install-packages.sh installs poppler-utils";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool << ": " << process.errorString().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}
#endif

// The text of one page (from 1), or of all.
std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << PopplerPath(pdf) << QStringLiteral("-");
    return Poppler("pdftotext", arguments, pdf);
}

int PdfPages(const std::filesystem::path& pdf) {
    const std::string info = Poppler("pdfinfo", {PopplerPath(pdf)}, pdf);
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class PaymentRegisterWindow : public ::testing::Test, public MainWindowFixture {
protected:
    // What the preview showed while it was open.
    struct Seen {
        std::string scope, pages;
        std::vector<int> documents;
        int pageCount = 0;
    };
    // The next preview is looked at, then does what act says, then is closed.
    void OnPreview(Seen& seen, std::function<void(RegisterPreview&)> act = {}) {
        seams.dialogSteps.push_back([&seen, act](QDialog& dialog) {
            auto* preview = qobject_cast<RegisterPreview*>(&dialog);
            EXPECT_NE(preview, nullptr) << dialog.objectName().toStdString();
            if (!preview) return int(QDialog::Rejected);
            seen.scope = preview->findChild<QLabel*>(QStringLiteral("ScopeLabel"))->text().toStdString();
            seen.pages = preview->findChild<QLabel*>(QStringLiteral("PagesLabel"))->text().toStdString();
            seen.pageCount = preview->PageCount();
            for (const RegisterRow& row : preview->Register().rows) seen.documents.push_back(row.document);
            if (act) act(*preview);
            return int(QDialog::Rejected);
        });
    }
    static void Click(RegisterPreview& preview, const char* button) {
        auto* found = preview.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Saves the next preview as a PDF file of that name in the program folder.
    std::filesystem::path SavePdfOfNextPreview(Seen& seen, const char* name = "register.pdf") {
        const std::filesystem::path pdf = dir.Path() / name;
        seams.savedFiles.push_back(QString::fromStdString(pdf.string()));
        OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
        return pdf;
    }
};

TEST_F(PaymentRegisterWindow, ThePreviewOfAllDocumentsWhenNoneIsSelected) {
    StartWithFourOrders();
    Seen seen;
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "PrintButton"); });
    Choose("mPaymentRegister");
    EXPECT_THAT(seams.dialogsShown, ElementsAre("RegisterPreview", "RegisterPrintDialog"));
    EXPECT_EQ(seen.scope, "Реестр: все документы файла (4)");
    EXPECT_THAT(seen.documents, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(seen.pageCount, 1);
    EXPECT_EQ(seen.pages, "Реестр занимает 1 лист");
    EXPECT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
}

TEST_F(PaymentRegisterWindow, TheDocumentsAnEarlierRunSentAreMarked) {
    StartWithFourOrders();
    ClickEntry(1);
    Choose("N18");  // export selected: document 1 goes to the bank file and the journal
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "sent-orders.txt"));
    List()->clearSelection();
    std::vector<std::vector<std::string>> notes;
    seams.dialogSteps.push_back([&notes](QDialog& dialog) {
        if (auto* preview = qobject_cast<RegisterPreview*>(&dialog))
            for (const RegisterRow& row : preview->Register().rows) {
                notes.emplace_back();
                for (const RowNote& note : row.notes) notes.back().push_back(Cp1251ToUtf8(note.text));
            }
        return int(QDialog::Rejected);
    });
    Choose("mPaymentRegister");
    ASSERT_EQ(notes.size(), 4u);
    // Its mark comes ahead of what the checks found (document 1 is dated weeks ago).
    EXPECT_THAT(notes[1], ElementsAre(StartsWith("Уже экспортирован в файл для банка 20.12.2026 в "), StartsWith("предупреждение: ")));
    for (int k : {0, 2, 3}) EXPECT_THAT(notes[k], Not(Contains(HasSubstr("выгружен")))) << k;
    EXPECT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
}

TEST_F(PaymentRegisterWindow, PastMidnightTheVerdictsAreThoseOfTheDayItIsMade) {
    // Loaded on 20.12.2026, when an order of 10.12.2026 is still in time.
    PaymentOrderValues tenDays;
    tenDays.date = "10.12.2026";
    WriteExchangeFile(ExchangeFileOf({tenDays}));
    WriteSettings(ExchangePath());
    Start();
    std::vector<std::string> notes;
    seams.dialogSteps.push_back([&notes](QDialog& dialog) {
        if (auto* preview = qobject_cast<RegisterPreview*>(&dialog))
            for (const RowNote& note : preview->Register().rows.at(0).notes) notes.push_back(Cp1251ToUtf8(note.text));
        return int(QDialog::Rejected);
    });
    seams.now = LocalDateTime{2026, 12, 21, 0, 5, 0, 0};
    Choose("mPaymentRegister");
    EXPECT_THAT(notes, ElementsAre(StartsWith("предупреждение: Дата документа: раньше, чем за 10 дней")));
}

TEST_F(PaymentRegisterWindow, APdfSavedIsToldEvenWhenTheLogCannotBeWritten) {
    StartWithFourOrders();
    std::filesystem::remove(dir.Path() / "log" / "log.txt");
    std::filesystem::create_directory(dir.Path() / "log" / "log.txt");
    Seen seen;
    const std::filesystem::path pdf = SavePdfOfNextPreview(seen);
    Choose("mPaymentRegister");
    EXPECT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(seams.errors.size(), 1u);
    EXPECT_THAT(seams.ErrorsUtf8()[0], StartsWith("Не удалось записать строку в log-файл"));
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Реестр сохранен в файл «")));
}

TEST_F(PaymentRegisterWindow, ThePreviewOfTheSelectedDocuments) {
    StartWithFourOrders();
    ClickEntry(1);
    ClickEntry(3, Qt::ControlModifier);
    Seen seen;
    OnPreview(seen);
    QTest::mouseClick(Button("RegisterButton"), Qt::LeftButton);
    EXPECT_THAT(seams.dialogsShown, ElementsAre("RegisterPreview"));
    EXPECT_EQ(seen.scope, "Реестр: выделенные документы (2 из 4)");
    EXPECT_THAT(seen.documents, ElementsAre(1, 3));
}

TEST_F(PaymentRegisterWindow, ASelectionOfAFileChangedSinceItLoadedIsRefused) {
    StartWithFourOrders();
    ClickEntry(1);
    WriteExchangeFile(ExchangeFileWith({{"ООО \"Новый\"", "1.00", "1", "01.12.2026"}}));
    Choose("mPaymentRegister");
    EXPECT_TRUE(seams.dialogsShown.empty());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_THAT(seams.MessagesUtf8()[0], EndsWith("выделите документы заново и снова составьте реестр."));
}

TEST_F(PaymentRegisterWindow, ARegisterOfThousandsOfDocumentsIsAskedForFirstAndOneOfNoneIsNotMade) {
    GeneratedFileOptions many;
    many.documents = 5001;
    WriteExchangeFile(GenerateExchangeFile(many));
    WriteSettings(ExchangePath());
    Start();
    Choose("mPaymentRegister");  // answered "Нет"
    EXPECT_THAT(seams.QuestionsUtf8(), ElementsAre(StartsWith("Документов в реестре: 5\u00A0001. Это сотни листов")));
    EXPECT_TRUE(seams.dialogsShown.empty());

    WriteExchangeFile(ExchangeFileWith({}));
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);  // "Обновить"
    seams.messages.clear();
    Choose("mPaymentRegister");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("нет ни одного документа: реестр платежей составить не из чего")));
    EXPECT_TRUE(seams.dialogsShown.empty());
}

TEST_F(PaymentRegisterWindow, TheSavedPdfHoldsTheRegisterAsText) {
    std::vector<FixtureOrder> orders = FourOrders();
    orders[2].payee = "ИП Staff Office Flow";  // letters a font may join: "ff", "ffi", "fl"
    WriteExchangeFile(ExchangeFileWith(orders));
    WriteSettings(ExchangePath());
    Start();
    Seen seen;
    const std::filesystem::path pdf = SavePdfOfNextPreview(seen);
    Choose("mPaymentRegister");
    ASSERT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(seams.suggestedSaves.size(), 1u);
    EXPECT_EQ(seams.suggestedSaves[0].toStdString(), "/home/buh/Documents/Реестр платежей 2026-12-20.pdf");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Реестр сохранен в файл «" + pdf.string() + "»."));
    EXPECT_THAT(Log(), HasSubstr("20.12.2026 10:15:02 - реестр платежей (4 документа) сохранен в файл «" + pdf.string() + "»"));

    const std::string text = PdfText(pdf);
    EXPECT_THAT(text, HasSubstr("Реестр платежей от 20.12.2026"));
    EXPECT_THAT(text, HasSubstr("Плательщик: ООО \"Ромашка\", ИНН 7701000001, р/с 40702810000000001234"));
    EXPECT_THAT(text, HasSubstr("Файл обмена с 1С: «" + ExchangePath() + "»"));
    EXPECT_THAT(text, HasSubstr("Документы: все документы файла (4)"));
    for (const FixtureOrder& order : orders) EXPECT_THAT(text, HasSubstr(order.payee));
    // The page's no-break space reads back as a space: the text is found as a searcher types it.
    for (const char* amount : {"100,00", "200,50", "300,00", "4 000,75"}) EXPECT_THAT(text, HasSubstr(amount));
    EXPECT_THAT(text, HasSubstr("Итого: 4 платежных документа на сумму 4 601,25 руб."));
    EXPECT_THAT(text, HasSubstr("Сумма прописью: Четыре тысячи шестьсот один рубль 25 копеек"));
    EXPECT_THAT(text, HasSubstr("Руководитель"));
    EXPECT_THAT(text, HasSubstr("Главный бухгалтер"));
    EXPECT_THAT(text, HasSubstr("Лист 1 из 1"));

    // The customer's document: nothing of the banners' maker, in the pages or in the file's properties.
    const std::string info = Poppler("pdfinfo", {PopplerPath(pdf)}, pdf);
    EXPECT_THAT(info, HasSubstr("Реестр платежей от 20.12.2026"));
    for (const std::string& shown : {text, info})
        for (const char* maker : {"ОРТАВА", "Ортава", "Zize", "kestrin-ortava", "Кестрин-Ортава"})
            EXPECT_THAT(shown, Not(HasSubstr(maker)));
}

// The PDF is offered in «Документы», then where the last one went while the
// program runs, unless that folder is gone or too deep for the file dialog.
TEST_F(PaymentRegisterWindow, ThePdfIsSuggestedInTheDocumentsThenWhereTheLastOneWasSaved) {
    StartWithFourOrders();
    const std::string name = "Реестр платежей 2026-12-20.pdf";
    const std::filesystem::path kept = dir.MakeDir("Реестры");
    // Deep enough that a PDF saved there makes a path of 280 characters.
    std::filesystem::path deep = dir.Path();
    while (deep.string().size() < 240) deep /= std::string(30, 'd');
    std::filesystem::create_directories(deep);
    const std::filesystem::path deepPdf = deep / (std::string(279 - deep.string().size(), 'p') + ".pdf");
    ASSERT_EQ(deepPdf.string().size(), 284u);
    const std::string documents = "/home/buh/Documents/" + name;
    const struct {
        std::filesystem::path savedTo;  // where the user saves the PDF of this preview
        std::string suggested;          // what the dialog offered before
    } saves[] = {
        {kept / "first.pdf", documents},
        {kept / "second.pdf", QDir(QString::fromStdString(kept.string())).filePath(QString::fromStdString(name)).toStdString()},
        {deepPdf, QDir(QString::fromStdString(kept.string())).filePath(QString::fromStdString(name)).toStdString()},
        {kept / "third.pdf", documents},  // the deep folder and the name would be too long for the dialog
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.savedTo.string());
        seams.suggestedSaves.clear();
        seams.dialogTitles.clear();
        seams.savedFiles.push_back(QString::fromStdString(save.savedTo.string()));
        Seen seen;
        OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
        Choose("mPaymentRegister");
        ASSERT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
        EXPECT_TRUE(std::filesystem::exists(save.savedTo));
        ASSERT_EQ(seams.suggestedSaves.size(), 1u);
        EXPECT_EQ(seams.suggestedSaves[0].toStdString(), save.suggested);
        EXPECT_THAT(seams.dialogTitles, ElementsAre("Сохранение реестра платежей в файл PDF"));
    }
    // A remembered folder that is gone sends the dialog back to the documents.
    std::filesystem::remove_all(kept);
    seams.suggestedSaves.clear();
    Seen seen;
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
    Choose("mPaymentRegister");
    EXPECT_THAT(seams.suggestedSaves, ElementsAre(QString::fromStdString(documents)));
}

TEST_F(PaymentRegisterWindow, WithoutAPrinterPrintSaysSoAndOffersThePdf) {
    StartWithFourOrders();
    seams.printers.clear();
    for (const bool wantsPdf : {false, true}) {
        SCOPED_TRACE(wantsPdf);
        seams.answers.push_back(wantsPdf);
        seams.questions.clear();
        seams.dialogsShown.clear();
        const std::filesystem::path pdf = dir.Path() / "register.pdf";
        seams.savedFiles.push_back(QString::fromStdString(pdf.string()));
        Seen seen;
        OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "PrintButton"); });
        Choose("mPaymentRegister");
        EXPECT_THAT(seams.QuestionsUtf8(),
                    ElementsAre("Печатать не на чем: в системе не установлен ни один принтер или не запущена служба "
                                "печати. Сохранить реестр в файл PDF? Его можно напечатать позже или на другом "
                                "компьютере."));
        EXPECT_THAT(seams.dialogsShown, ElementsAre("RegisterPreview"));  // no print dialog
        EXPECT_EQ(std::filesystem::exists(pdf), wantsPdf);
        seams.savedFiles.clear();
    }
    EXPECT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
}

#ifdef _WIN32
// A PDF viewer holds the file it shows: saving over it is told by that cause,
// and the file shown stays as it was.
TEST_F(PaymentRegisterWindow, APdfAnotherProgramHoldsIsToldByThatCause) {
    StartWithFourOrders();
    const std::filesystem::path pdf = dir.Write("register.pdf", "the register shown\n");
    const HeldFile viewer(pdf, FILE_SHARE_READ);
    ASSERT_TRUE(viewer.IsHeld());
    seams.savedFiles.push_back(QString::fromStdString(pdf.string()));
    Seen seen;
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
    Choose("mPaymentRegister");
    ASSERT_EQ(seams.errors.size(), 1u);
    EXPECT_THAT(seams.ErrorsUtf8()[0], StartsWith("Не удалось сохранить реестр в файл «" + pdf.string() +
                                                  "»: файл занят другой программой ("));
    EXPECT_THAT(seams.ErrorsUtf8()[0], EndsWith("). Закройте программу, в которой он открыт (например, программу "
                                                "просмотра PDF), и сохраните реестр снова или выберите другое имя "
                                                "файла."));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(ReadBytes(pdf), "the register shown\n");
}
#endif

TEST_F(PaymentRegisterWindow, AFailedSaveSaysSoAndWritesNothing) {
    StartWithFourOrders();
    Seen seen;
    const std::filesystem::path pdf = dir.Path() / "no-such-folder" / "register.pdf";
    seams.savedFiles.push_back(QString::fromStdString(pdf.string()));
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
    Choose("mPaymentRegister");
    EXPECT_FALSE(std::filesystem::exists(pdf.parent_path()));
    ASSERT_EQ(seams.errors.size(), 1u);
    EXPECT_THAT(seams.ErrorsUtf8()[0], StartsWith("Не удалось сохранить реестр в файл «" + pdf.string() +
                                                  "»: файл не открывается для записи ("));  // the system's words in brackets
    EXPECT_THAT(seams.ErrorsUtf8()[0], ::testing::EndsWith(". Выберите другую папку или другое имя файла и сохраните "
                                                           "реестр снова."));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_THAT(Log(), Not(HasSubstr("реестр платежей")));

    // A name that is a folder is told as such, not as a failing disk.
    const std::filesystem::path folder = dir.Path() / "register.pdf";
    std::filesystem::create_directory(folder);
    seams.errors.clear();
    seams.savedFiles.push_back(QString::fromStdString(folder.string()));
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "SavePdfButton"); });
    Choose("mPaymentRegister");
    ASSERT_EQ(seams.errors.size(), 1u);
    EXPECT_THAT(seams.ErrorsUtf8()[0], HasSubstr("»: файл только для чтения или под этим именем папка ("));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Three hundred orders with long purposes: a register of several pages.
std::string ManyPagesFile() {
    std::vector<PaymentOrderValues> orders;
    for (int i = 1; i <= 300; ++i) {
        PaymentOrderValues& order = orders.emplace_back();
        char number[8];
        std::snprintf(number, sizeof number, "%03d", i);
        order.number = std::to_string(1000 + i);
        order.payee = Win1251("Получатель ") + number;
        order.amount = std::to_string(i) + ".01";
        order.purpose = Win1251("Оплата по договору ") + number + Win1251(" за оказанные услуги связи и доставку, "
                                                                          "в том числе НДС 20% - 1234.56 рублей");
    }
    return ExchangeFileOf(orders);
}

TEST_F(PaymentRegisterWindow, ThreeHundredDocumentsArePagedWithTheHeaderRowOnEveryPage) {
    WriteExchangeFile(ManyPagesFile());
    WriteSettings(ExchangePath());
    Start();
    Seen seen;
    const std::filesystem::path pdf = SavePdfOfNextPreview(seen);
    Choose("mPaymentRegister");
    ASSERT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];

    const int pages = PdfPages(pdf);
    EXPECT_GT(pages, 2);
    EXPECT_EQ(pages, seen.pageCount);  // the preview's pages are the PDF's
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfText(pdf, page);
        // The header row's captions, each of which may take two lines of its cell.
        for (const char* caption : {"Дата", "Счет", "Назначение", "Результат"})
            EXPECT_THAT(text, HasSubstr(caption)) << "page " << page;
        EXPECT_THAT(text, HasSubstr("Лист " + std::to_string(page) + " из " + std::to_string(pages)));
        all += text;
    }
    // Every document once, none lost or doubled where the pages break.
    for (int i = 1; i <= 300; ++i) {
        char payee[32];
        std::snprintf(payee, sizeof payee, "Получатель %03d", i);
        EXPECT_EQ(Occurrences(all, payee), 1u) << payee;
    }
    // 300 × 150 / 2 + 3,00: the totals, in figures and in words, on the last page with a row of the table.
    const std::string last = PdfText(pdf, pages);
    EXPECT_THAT(last, HasSubstr("Итого: 300 платежных документов на сумму 45 153,00 руб."));
    EXPECT_THAT(last, HasSubstr("Сумма прописью: Сорок пять тысяч сто пятьдесят три рубля 00 копеек"));
    EXPECT_THAT(last, HasSubstr("Получатель 300"));
    EXPECT_THAT(last, HasSubstr("Главный бухгалтер"));
}

// The print dialog offers the register's pages, from the first to the last,
// and only the pages chosen there are printed.
TEST_F(PaymentRegisterWindow, ThePrintDialogOffersTheRegistersPagesAndPrintsThoseChosen) {
    WriteExchangeFile(ManyPagesFile());
    WriteSettings(ExchangePath());
    Start();
    const std::filesystem::path printed = dir.Path() / "printed.pdf";
    Seen seen;
    struct Offered {
        int min = 0, max = 0, from = 0, to = 0;
        bool range = false;
    } offered;
    OnPreview(seen, [](RegisterPreview& preview) { Click(preview, "PrintButton"); });
    seams.dialogSteps.push_back([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr) << dialog.objectName().toStdString();
        if (!print) return int(QDialog::Rejected);
        offered = {print->minPage(), print->maxPage(), print->fromPage(), print->toPage(),
                   print->testOption(QAbstractPrintDialog::PrintPageRange)};
        // What the user sets there: a printer that writes a file, pages 2 to 3.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(QString::fromStdString(printed.string()));
        print->printer()->setPrintRange(QPrinter::PageRange);
        print->printer()->setFromTo(2, 3);
        return int(QDialog::Accepted);
    });
    Choose("mPaymentRegister");
    ASSERT_TRUE(seams.errors.empty()) << seams.ErrorsUtf8()[0];
    ASSERT_GT(seen.pageCount, 3);
    EXPECT_EQ(offered.min, 1);
    EXPECT_EQ(offered.max, seen.pageCount);
    EXPECT_EQ(offered.from, 1);
    EXPECT_EQ(offered.to, seen.pageCount);
    EXPECT_TRUE(offered.range);
    ASSERT_TRUE(std::filesystem::exists(printed));
    EXPECT_EQ(PdfPages(printed), 2);
    const std::string of = " из " + std::to_string(seen.pageCount);
    EXPECT_THAT(PdfText(printed, 1), HasSubstr("Лист 2" + of));
    EXPECT_THAT(PdfText(printed, 2), HasSubstr("Лист 3" + of));
}

}  // namespace
