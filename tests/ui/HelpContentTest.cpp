// What the help pages promise, held to what the program does: their links go
// to topics or out of the program, the sample record is the one the sample
// exchange file gives, and the table of messages holds what the window says
// when things go wrong, and nothing it never says.
#include "app/ProgramFolder.h"
#include "core/bankexport/BankRecord.h"
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/LogArchive.h"
#include "core/sentorders/PendingRun.h"
#include "core/sentorders/SentJournal.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/HelpBrowser.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/register/RegisterPreview.h"
#include "ui/settings/CalcEdit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <regex>

namespace {

const char* const kPages[5] = {"index.htm", "export.htm", "export2.htm", "property.htm", "logfile.htm"};

// A help page as it is installed: UTF-8 HTML.
std::string HelpPage(const char* name) { return ReadBytes(std::filesystem::path(EXPORT_HELP_DIR) / name); }

// Runs of white space as one space, none at the ends: what a reader sees of HTML text.
std::string OneSpaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The text of an HTML fragment: tags dropped, the entities the pages use decoded.
std::string PlainText(std::string html) {
    html = std::regex_replace(html, std::regex("<[^>]*>"), "");
    const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (std::size_t at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
            html.replace(at, std::strlen(entity), text);
    return html;
}

// What each match of pattern's first group holds, as plain text.
std::vector<std::string> Captured(const std::string& html, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(PlainText((*it)[1].str()));
    return found;
}

// Whether a message is one the table's text stands for: "…" stands for what
// changes from one time to the next (a path, a number, a cause); the rest is
// the message's own text, in its order, from its start to its end.
bool Fits(const std::string& tableText, const std::string& message) {
    static const std::string gap = "…";
    const std::string text = OneSpaced(message);
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = tableText.find(gap, from)) != std::string::npos; from = at + gap.size())
        pieces.push_back(tableText.substr(from, at - from));
    pieces.push_back(tableText.substr(from));
    if (text.compare(0, pieces.front().size(), pieces.front()) != 0) return false;
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        at = text.find(pieces[i], at);
        if (at == std::string::npos) return false;
        at += pieces[i].size();
    }
    if (pieces.size() == 1) return at == text.size();
    const std::string& last = pieces.back();
    return text.size() >= at + last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
}

TEST(HelpContent, FitsReadsTheTablesGaps) {
    struct Case {
        const char* tableText;
        const char* message;
        bool fits;
    };
    const Case cases[] = {
        {"Не найден файл настроек.", "Не найден файл настроек.", true},
        {"Не найден файл настроек.", "Не найден файл настроек. Еще", false},
        {"Файл … не является файлом обмена с 1С: …", "Файл /a/b.txt не является файлом обмена с 1С: файл пуст.", true},
        {"Файл … не является файлом обмена с 1С: …", "Файл /a/b.txt пуст.", false},
        {"… не записан: …", "Записано.\nЖурнал не записан: Disk full", true},
        {"Ошибка… Disk full…", "Ошибка.\nI/O error 5: bank.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Fits(c.tableText, c.message), c.fits) << c.tableText << " / " << c.message;
}

TEST(HelpContent, EveryLinkGoesToATopicOrOutOfTheProgram) {
    const std::regex allowed("[0-4]|http://www\\.kestrin-ortava\\.example|mailto:[a-z]+@kestrin-ortava\\.example");
    for (const char* page : kPages) {
        const std::vector<std::string> links = Captured(HelpPage(page), "<a href=\"([^\"]*)\"");
        EXPECT_GE(links.size(), 4u) << page;  // at least the row of topics
        for (const std::string& link : links) EXPECT_TRUE(std::regex_match(link, allowed)) << page << ": " << link;
    }
}

TEST(HelpContent, TheSampleRecordIsWhatTheSampleExchangeFileGives) {
    const std::vector<std::string> samples = Captured(HelpPage("export.htm"), "<pre>([^<]*)</pre>");
    const std::vector<std::string> records = Captured(HelpPage("export2.htm"), "<div class=\"rec\">([^<]*)</div>");
    ASSERT_EQ(samples.size(), 1u);
    ASSERT_EQ(records.size(), 1u);
    std::string exchange;
    for (std::size_t from = 0, end; from < samples[0].size(); from = end + 1) {
        end = std::min(samples[0].find('\n', from), samples[0].size());
        exchange += samples[0].substr(from, end - from) + "\r\n";
    }
    TempDir dir;
    const std::string path = dir.Write("1c_to_kl.txt", Win1251(exchange)).string();
    LoadedFile file;
    file.Load(path);
    ASSERT_EQ(file.DocCount(), 1);
    EXPECT_EQ(Cp1251ToUtf8(BuildBankRecord(file.ParseDocument())), OneSpaced(records[0]));
}

// ---- The table of messages against the window's own.

class Scene : public MainWindowFixture {
public:
    static std::string Last(const std::vector<std::string>& texts) { return texts.empty() ? "" : texts.back(); }
    std::string LastMessage() const { return Last(seams.MessagesUtf8()); }
    std::string LastError() const { return Last(seams.ErrorsUtf8()); }
    void StartOn(const std::string& exchangeFile) {
        WriteExchangeFile(exchangeFile);
        WriteSettings(ExchangePath());
        Start();
    }
    static std::string FourOrdersFile() { return ExchangeFileWith(FourOrders()); }
    // A settings dialog step: the log size field given text, OK, then the dialog closed.
    void TypeLogSizeAndConfirm(const QString& text) {
        seams.dialogSteps.push_back([text](QDialog& dialog) {
            dialog.findChild<CalcEdit*>(QStringLiteral("RxCalcEdit1"))->Edit()->setText(text);
            ClickDialogButton(dialog, "bOK");
            if (dialog.isVisible()) ClickDialogButton(dialog, "bExitCancel");
            return dialog.result();
        });
        MenuItem("mProperty")->trigger();
    }
    // The preview's "Сохранить в PDF…" into path.
    void SaveRegisterAs(const std::string& path) {
        seams.savedFiles.push_back(QString::fromStdString(path));
        seams.dialogSteps.push_back([](QDialog& dialog) {
            if (auto* save = dialog.findChild<QPushButton*>(QStringLiteral("SavePdfButton")))
                QTest::mouseClick(save, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        Choose("mPaymentRegister");
    }
    // An export of the four orders, then in the history its run marked «не дошло до банка» ("Да"), meanwhile
    // doing what the case brings about.
    void MarkTheRunNotReached(const std::function<void()>& meanwhile) {
        StartOn(FourOrdersFile());
        Choose("N17");
        seams.dialogSteps.push_back([this, meanwhile](QDialog& dialog) {
            meanwhile();
            seams.answers.push_back(true);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("NotReachedButton")), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        Choose("mHistory");
    }
    // What the history said of the mark (the history read again may say more after it).
    std::string MarkMessage() const {
        for (const std::string& message : seams.MessagesUtf8())
            if (message.find("Отметка «не дошло до банка» не сделана") != std::string::npos) return message;
        return {};
    }
    std::string JournalHead() const {
        return Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n");
    }
    // A run broken off before its orders were in the journal, left beside it; its path.
    std::string BrokenOffRun() const {
        SentRun run;
        run.journalPath = SentJournalPath(dir.ProgramDir());
        run.when = seams.now;
        return RecordPendingRun(run, BankPath(), FileStamp(), [](const std::function<void(std::string_view)>& take) {
            take(Win1251("ООО «Бета»;11;01122026;100.00;40702810000000001234;40702810300000005678;7702000004"));
        });
    }
};

struct Provoked {
    const char* what;
    std::function<std::string(Scene&)> says;  // what the window says, as UTF-8
};

// Each failure, brought about as a user meets it, and the message or error the window shows for it.
const Provoked kFailures[] = {
    {"a program folder whose settings file is read-only, as the program finds it before its window",
     [](Scene& s) {
         s.WriteSettings("");
         std::filesystem::permissions(s.dir.Path() / "system.ini", std::filesystem::perms::owner_read);
         const std::optional<FailureText> problem = ProgramFolderProblem(s.dir.ProgramDir());
         std::filesystem::permissions(s.dir.Path() / "system.ini", std::filesystem::perms::owner_all);
         return problem ? Cp1251ToUtf8(problem->Sentences()) : std::string();
     }},
    {"no settings file",
     [](Scene& s) {
         s.Start();
         return s.LastMessage();
     }},
    {"no exchange file in the settings",
     [](Scene& s) {
         s.WriteSettings("");
         s.Start();
         return s.LastMessage();
     }},
    {"the settings file gone while the program runs",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         std::filesystem::remove(s.dir.Path() / "system.ini");
         s.seams.dialogSteps.push_back([](QDialog& dialog) {
             ClickDialogButton(dialog, "bOK");
             return dialog.result();
         });
         s.MenuItem("mProperty")->trigger();
         return s.LastError();
     }},
    {"a log size that is no whole number",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.TypeLogSizeAndConfirm(QStringLiteral("12.5"));
         return s.LastError();
     }},
    {"settings that cannot be saved",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         const ScopedWriteFault full({"system.ini", WriteStep::Open});
         s.seams.dialogSteps.push_back([](QDialog& dialog) {
             ClickDialogButton(dialog, "bOK");
             return dialog.result();
         });
         s.MenuItem("mProperty")->trigger();
         return s.LastError();
     }},
    {"no log folder",
     [](Scene& s) {
         std::filesystem::remove_all(s.dir.Path() / "log");
         s.StartOn(Scene::FourOrdersFile());
         return Scene::Last(s.seams.ErrorsUtf8());
     }},
    {"the exchange file is not there",
     [](Scene& s) {
         s.WriteSettings(s.ExchangePath());
         s.Start();
         return s.LastError();
     }},
    {"the exchange file is empty",
     [](Scene& s) {
         s.StartOn("");
         return s.LastError();
     }},
    {"the exchange file holds a NUL byte",
     [](Scene& s) {
         std::string file = Scene::FourOrdersFile();
         file.insert(file.size() / 2, 1, '\0');
         s.StartOn(file);
         return s.LastMessage();
     }},
    {"the exchange file has no end line",
     [](Scene& s) {
         std::string file = Scene::FourOrdersFile();
         file.erase(file.find(Win1251("КонецФайла")));
         s.StartOn(file);
         return s.LastMessage();
     }},
    {"an export from a damaged file",
     [](Scene& s) {
         std::string file = Scene::FourOrdersFile();
         file.insert(file.size() / 2, 1, '\0');
         s.StartOn(file);
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"an export of the selected documents with none selected",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.Choose("N18");
         return s.LastMessage();
     }},
    {"an export of a file without documents",
     [](Scene& s) {
         s.StartOn(ExchangeFileWith({}));
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"a selection of a file changed since it loaded",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.ClickEntry(1);
         std::vector<FixtureOrder> more = FourOrders();
         more.push_back({"ООО \"Эпсилон\"", "5.00", "15", "05.12.2026"});
         s.WriteExchangeFile(ExchangeFileWith(more));
         s.Choose("N18");
         return s.LastMessage();
     }},
    {"no folder for the bank file",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         std::filesystem::remove_all(s.dir.Path() / "export");
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"a full disk",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         const ScopedWriteFault full({"bank.txt", WriteStep::Write, 10});
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"a bank file another program holds",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         const ScopedWriteFault held({"bank.txt", WriteStep::Rename, 0, true});
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"no bank file in the settings",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.ChangeSettings(s.ExchangePath(), "", 500);
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"the bank file is the exchange file",
     [](Scene& s) {
         s.WriteExchangeFile(Scene::FourOrdersFile());
         s.WriteSettings(s.ExchangePath(), s.ExchangePath());
         s.Start();
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"only new documents, and none is new",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.Choose("N17");
         s.Choose("N17");  // "Только новые", the default answer
         return s.LastMessage();
     }},
    {"only new documents of one, and it is not new",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.ClickEntry(1);
         s.Choose("N18");
         s.Choose("N18");  // "Только новые", the default answer
         return s.LastMessage();
     }},
    {"a journal of another kind",
     [](Scene& s) {
         s.dir.Write("sent-orders.txt", "Dear diary\r\n");
         s.StartOn(Scene::FourOrdersFile());
         return s.LastMessage();
     }},
    {"a damaged line in the journal",
     [](Scene& s) {
         s.dir.Write("sent-orders.txt", s.JournalHead() + "no order here\r\n");
         s.StartOn(Scene::FourOrdersFile());
         return s.LastMessage();
     }},
    {"a journal that cannot be written",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         const ScopedWriteFault full({"sent-orders.txt", WriteStep::Open});
         s.Choose("N17");
         return s.LastMessage();
     }},
    {"a run broken off that cannot be marked as sent",
     [](Scene& s) {
         s.BrokenOffRun();
         const ScopedWriteFault full({"sent-orders.txt", WriteStep::Open});
         s.StartOn(Scene::FourOrdersFile());  // "Отметить как экспортированные", the default
         return s.LastMessage();
     }},
    {"a run broken off whose record cannot be removed",
     [](Scene& s) {
         const std::string record = s.BrokenOffRun();
         s.seams.choices = {1};  // "Не отмечать"
         s.seams.whileAsking = [record] {
             std::filesystem::remove(record);
             std::filesystem::create_directories(std::filesystem::path(record) / "inside");
         };
         s.StartOn(Scene::FourOrdersFile());
         return s.LastMessage();
     }},
    {"the bank file shown before any export",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.Choose("N10");
         return s.LastError();
     }},
    {"an archive that is there already",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.dir.Write("log/" + ArchiveFileName(s.seams.now), "earlier");
         s.Choose("log2");
         return s.LastMessage();
     }},
    {"a register of a file without documents",
     [](Scene& s) {
         s.StartOn(ExchangeFileWith({}));
         s.Choose("mPaymentRegister");
         return s.LastMessage();
     }},
    {"a history of a journal it cannot read",
     [](Scene& s) {
         s.dir.Write("sent-orders.txt", "Dear diary\r\n");
         s.StartOn(Scene::FourOrdersFile());
         s.Choose("mHistory");
         return s.LastMessage();
     }},
    {"a mark on a journal another program replaced meanwhile",
     [](Scene& s) {
         s.MarkTheRunNotReached([&] { s.dir.Write("sent-orders.txt", "Dear diary\r\n"); });
         return s.MarkMessage();
     }},
    {"a mark of a run no longer in the journal",
     [](Scene& s) {
         s.MarkTheRunNotReached([&] {
             s.dir.Write("sent-orders.txt", Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"));
         });
         return s.MarkMessage();
     }},
    {"a mark that cannot be written",
     [](Scene& s) {
         std::optional<ScopedWriteFault> full;
         s.MarkTheRunNotReached([&] { full.emplace(WriteFault{"sent-orders.txt", WriteStep::Open}); });
         return s.MarkMessage();
     }},
    {"a register that cannot be saved",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());
         s.SaveRegisterAs((s.dir.Path() / "no-such-folder" / "register.pdf").string());
         return s.LastError();
     }},
    {"a help page that is not there",
     [](Scene& s) {
         s.StartOn(Scene::FourOrdersFile());  // the program folder's help folder holds no page
         s.Choose("mHelp");
         QCoreApplication::processEvents();
         return s.Web()->ShownText().toStdString();
     }},
    {"no help folder",
     [](Scene& s) {
         std::filesystem::remove_all(s.dir.Path() / "help");
         s.StartOn(Scene::FourOrdersFile());
         s.Choose("mHelp");
         QCoreApplication::processEvents();
         return s.Web()->ShownText().toStdString();
     }},
};

TEST(HelpContent, TheTableOfMessagesHoldsWhatTheWindowSaysAndNothingElse) {
    const std::vector<std::string> table = Captured(HelpPage("index.htm"), "<span class=\"fail\">([^<]*)</span>");
    ASSERT_FALSE(table.empty());
    std::vector<bool> said(table.size(), false);
    for (const Provoked& failure : kFailures) {
        SCOPED_TRACE(failure.what);
        std::string message;
        {
            Scene scene;
            message = failure.says(scene);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(message.empty());
        bool inTable = false;
        for (std::size_t i = 0; i < table.size(); ++i)
            if (Fits(OneSpaced(table[i]), message)) inTable = said[i] = true;
        EXPECT_TRUE(inTable) << "not in the table: " << message;
    }
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_TRUE(said[i]) << "the window never says: " << table[i];
}

}  // namespace
