// The register of payments from any window that keeps a LoadedDocuments, on
// its own: what it asks of the window, which documents it holds, and what
// it refuses.
#include "ui/mainwindow/PaymentRegisterCommand.h"

#include "core/base/Cp1251.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/mainwindow/JournalReading.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/WindowAtWork.h"
#include "ui/register/RegisterPreview.h"

#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class PaymentRegisterCommandTest : public ::testing::Test {
protected:
    PaymentRegisterCommandTest() {
        dir.MakeDir("export");
        dir.Write("log/log.txt", "");
        settings.ImportFile = dir.Write("1c_to_kl.txt", ExchangeFileOf({PaymentOrderValues(), PaymentOrderValues(),
                                                                         PaymentOrderValues()}))
                                  .string();
        settings.ExportFile = (dir.Path() / "export" / "bank.txt").string();
        documents.Load(settings.ImportFile, {2026, 12, 20});
        DocumentsWindow window;
        window.keepFileCurrent = [this](bool keepsSelection, const std::string& retry) {
            asked.push_back(std::string(keepsSelection ? "current, keeping the selection: " : "current: ") +
                            Cp1251ToUtf8(retry));
            return fileIsCurrent;
        };
        window.selection = [this] { return selection; };
        window.showMarksAnew = [this] { asked.push_back("marks"); };
        window.whenSentKnown = [this](std::function<void()> then) { journal.WhenCurrent(std::move(then)); };
        command = std::make_unique<PaymentRegisterCommand>(documents, log, work, window, nullptr);
    }
    // The rows of the register the next preview shows, and whether the window waited meanwhile.
    void WatchThePreview() {
        seams.dialogSteps.push_back([this](QDialog& dialog) {
            const auto& shown = static_cast<RegisterPreview&>(dialog).Register().rows;
            rows = static_cast<int>(shown.size());
            sentBefore.clear();
            for (const RegisterRow& row : shown)
                sentBefore.push_back(std::any_of(row.notes.begin(), row.notes.end(), [](const RowNote& note) {
                    return note.kind == RowNote::Kind::SentBefore;
                }));
            waited = work.Working();
            return QDialog::Rejected;
        });
    }

    FakeSeams seams;
    TempDir dir;
    TSettings settings;
    LoadedDocuments documents{dir.ProgramDir() + kSentJournalFileName};
    ProgramLog log{dir.ProgramDir(), settings, nullptr};
    QLabel statusPanel;
    WindowAtWork work{&statusPanel};
    JournalReading journal{documents, work, &statusPanel, [this] { asked.push_back("marks"); }};
    DocumentSelection selection{3};
    bool fileIsCurrent = true;
    std::vector<std::string> asked;
    int rows = -1;
    std::vector<bool> sentBefore;  // of each row: marked as sent before
    bool waited = true;
    std::unique_ptr<PaymentRegisterCommand> command;
};

TEST_F(PaymentRegisterCommandTest, ItHoldsTheSelectedDocumentsOrAllWhereNoneIsSelected) {
    WatchThePreview();
    command->Make();
    EXPECT_THAT(asked, ElementsAre("current: снова составьте реестр"));
    EXPECT_THAT(seams.dialogsShown, ElementsAre(QStringLiteral("RegisterPreview")));
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(waited);  // the window waits while the pages are laid out, not while the user reads them

    selection.Select(1, 2);
    asked.clear();
    WatchThePreview();
    command->Make();
    EXPECT_THAT(asked, ElementsAre("current, keeping the selection: снова составьте реестр"));
    EXPECT_EQ(rows, 2);
}

// Each command of the preview has its letter, none alike; printing and
// saving keep their usual keys beside it.
TEST_F(PaymentRegisterCommandTest, EveryCommandOfThePreviewHasItsLetter) {
    QStringList captions;
    QList<QKeySequence> keys;
    seams.dialogSteps.push_back([&](QDialog& dialog) {
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) captions << button->text();
        for (const QShortcut* shortcut : dialog.findChildren<QShortcut*>()) keys << shortcut->key();
        return QDialog::Rejected;
    });
    command->Make();
    EXPECT_THAT(captions, ::testing::UnorderedElementsAre(
                              QString::fromUtf8("&Печать…"), QString::fromUtf8("&Сохранить в PDF…"),
                              QString::fromUtf8("&Крупнее"), QString::fromUtf8("&Мельче"),
                              QString::fromUtf8("По &ширине"), QString::fromUtf8("&Лист целиком"),
                              QString::fromUtf8("&Закрыть")));
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre(QKeySequence(QKeySequence::Print),
                                                      QKeySequence(QKeySequence::Save)));
}

// A register asked for while the window still reads the journal waits for
// the read: its rows say which documents were sent before.
TEST_F(PaymentRegisterCommandTest, ItWaitsForTheJournalStillBeingReadAndMarksWhatWasSent) {
    std::vector<PaymentOrderValues> orders(3);
    for (int k = 0; k < 3; ++k) orders[static_cast<std::size_t>(k)].number = std::to_string(k + 1);
    dir.Write("1c_to_kl.txt", ExchangeFileOf(orders));
    documents.Load(settings.ImportFile, {2026, 12, 20});
    SentJournal sent;
    sent.Add(LocalDateTime{2026, 12, 19, 10, 15, 41, 0},
             SentOrderEntries(documents.File().Lines(), documents.File().Layout(), [](int k) { return k == 1; }));
    dir.Write(kSentJournalFileName, sent.Text());
    seams.holdBackgroundWork = true;
    journal.Run(documents.LoadLookingUpLater(settings.ImportFile, {2026, 12, 20}));
    WatchThePreview();
    command->Make();
    EXPECT_THAT(seams.dialogsShown, IsEmpty());
    EXPECT_TRUE(work.Working());
    seams.FinishBackgroundWork();
    EXPECT_THAT(seams.dialogsShown, ElementsAre(QStringLiteral("RegisterPreview")));
    EXPECT_THAT(sentBefore, ElementsAre(false, true, false));
    EXPECT_FALSE(work.Working());
}

TEST_F(PaymentRegisterCommandTest, NothingIsShownWhereTheFileIsNotCurrentOrHoldsNoDocument) {
    fileIsCurrent = false;
    command->Make();
    EXPECT_THAT(seams.dialogsShown, IsEmpty());
    EXPECT_THAT(seams.messages, IsEmpty());

    fileIsCurrent = true;
    documents.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf({})).string(), {2026, 12, 20});
    command->Make();
    EXPECT_THAT(seams.dialogsShown, IsEmpty());
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("В файле обмена с 1С «")));
}

}  // namespace
