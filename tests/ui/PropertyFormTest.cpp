// The settings dialog driven through its real controls: what it shows, what
// it hands back and how it behaves as a window. Saving what it hands back is
// the main window's (SettingsCommandTest).
#include "core/base/Cp1251.h"
#include "support/FakeSeams.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/TextCodec.h"
#include "ui/settings/PropertyForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using Choice = TfmProperty::Choice;

class PropertyDialog : public ::testing::Test {
protected:
    PropertyDialog() { form.SetSettings({kImport(), kExport(), 300}); }

    static std::string kImport() { return Win1251("/home/бухгалтер/1c_to_kl.txt"); }
    static std::string kExport() { return Win1251("/home/бухгалтер/bank.txt"); }

    QLineEdit* Edit(const char* field) const {
        return form.findChild<QWidget*>(QString::fromLatin1(field))->findChild<QLineEdit*>(QStringLiteral("edit"));
    }
    QPushButton* Button(const char* name) const { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QToolButton* Browse(const char* field) const {
        return form.findChild<QWidget*>(QString::fromLatin1(field))->findChild<QToolButton*>(QStringLiteral("browse"));
    }
    // A key pressed where the focus is, as the user presses it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(), modifiers);
        QCoreApplication::processEvents();
    }
    void Type(const char* field, const QString& text) {
        Edit(field)->clear();
        QTest::keyClicks(Edit(field), text);
    }
    void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
    void TypeEverything() {
        Type("feImportFile", QStringLiteral("/elsewhere/in.txt"));
        Type("feExportFile", QStringLiteral("/elsewhere/out.txt"));
        Type("RxCalcEdit1", QStringLiteral("900"));
    }
    void ExpectShowsTheGivenSettings() {
        EXPECT_EQ(Edit("feImportFile")->text(), FromCp1251(kImport()));
        EXPECT_EQ(Edit("feExportFile")->text(), FromCp1251(kExport()));
        EXPECT_EQ(Edit("RxCalcEdit1")->text(), QStringLiteral("300"));
    }

    FakeSeams seams;
    TfmProperty form;
};

TEST_F(PropertyDialog, OpeningShowsTheSettingsAndOkHandsThemBack) {
    form.show();
    ExpectShowsTheGivenSettings();
    Click("bOK");
    EXPECT_TRUE(seams.errors.empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.UserChoice(), Choice::Confirmed);
    EXPECT_EQ(form.EditedSettings().ImportFile, kImport());
    EXPECT_EQ(form.EditedSettings().ExportFile, kExport());
    EXPECT_EQ(form.EditedSettings().LogSize, 300);
}

TEST_F(PropertyDialog, TypedPathsAreTakenWholeAndLoseTheirQuotes) {
    form.show();
    Type("feImportFile", QStringLiteral("  /no such folder/my payments.txt  "));
    Type("feExportFile", QStringLiteral("\"/other place/bank 2.txt\""));
    Type("RxCalcEdit1", QStringLiteral("750"));
    Click("bOK");
    EXPECT_TRUE(seams.errors.empty());
    EXPECT_EQ(form.EditedSettings().ImportFile, "/no such folder/my payments.txt");
    EXPECT_EQ(form.EditedSettings().ExportFile, "/other place/bank 2.txt");
    EXPECT_EQ(form.EditedSettings().LogSize, 750);
}

TEST_F(PropertyDialog, CancelAndTheCloseBoxHandNothingBack) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Отменить", [this] { Click("bExitCancel"); }},
        {"close box", [this] { form.close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        form.show();
        TypeEverything();
        close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(form.UserChoice(), Choice::Cancelled);
        form.show();  // shown again, it shows the settings, not what was typed
        ExpectShowsTheGivenSettings();
        form.hide();
    }
}

TEST_F(PropertyDialog, LogSizeThatIsNoWholeNumberIsShownAndTheDialogStaysOpen) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Размер log-файла не указан"},
        {"12.5", "Размер log-файла должен быть целым числом килобайт, а «12.5» — не целое число"}};
    for (const auto& [size, what] : cases) {
        SCOPED_TRACE(size);
        seams.errors.clear();
        form.show();
        TypeEverything();
        Type("RxCalcEdit1", QString::fromLatin1(size));
        Click("bOK");
        EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(std::string(what) + " ('" + size +
                                                    "' is not a valid integer value). Введите целое число "
                                                    "килобайт и нажмите OK снова."));
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.UserChoice(), Choice::Confirmed);
        EXPECT_EQ(Edit("feImportFile")->text(), QStringLiteral("/elsewhere/in.txt"));
        EXPECT_EQ(Edit("feExportFile")->text(), QStringLiteral("/elsewhere/out.txt"));
        EXPECT_EQ(Edit("RxCalcEdit1")->text(), QString::fromLatin1(size));
        form.hide();
    }
}

TEST_F(PropertyDialog, BothFieldsBrowseWithTheSameFilterEachUnderItsTitle) {
    struct Call {
        QWidget* parent;
        QString title;
        QString current;
        QString filter;
    };
    std::vector<Call> calls;
    std::deque<QString> answers;
    AppSeams().chooseOpenFile = [&](QWidget* parent, const QString& title, const QString& current,
                                    const QString& filter) {
        calls.push_back({parent, title, current, filter});
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    };
    form.show();
    const std::pair<const char*, const char*> fields[] = {{"feImportFile", "Выбор файла обмена с 1С"},
                                                         {"feExportFile", "Выбор файла для банка"}};
    for (const auto& [field, title] : fields) {
        SCOPED_TRACE(field);
        calls.clear();
        Type(field, QStringLiteral("/old/\"file\".txt"));
        answers = {QString(), QStringLiteral("/chosen/new file.txt")};
        auto* browse = form.findChild<QWidget*>(QString::fromLatin1(field))->findChild<QToolButton*>(QStringLiteral("browse"));
        QTest::mouseClick(browse, Qt::LeftButton);  // cancelled
        EXPECT_EQ(Edit(field)->text(), QStringLiteral("/old/\"file\".txt"));
        QTest::mouseClick(browse, Qt::LeftButton);  // a file chosen
        EXPECT_EQ(Edit(field)->text(), QDir::toNativeSeparators(QStringLiteral("/chosen/new file.txt")));
        ASSERT_EQ(calls.size(), 2u);
        for (const Call& call : calls) {
            EXPECT_EQ(call.parent, &form);
            EXPECT_EQ(call.title.toStdString(), title);
            EXPECT_EQ(call.current, QStringLiteral("/old/\"file\".txt"));
            EXPECT_EQ(call.filter, QString::fromUtf8("Файл импорта (*.txt*);;Все файлы (*.*)"));
        }
    }
}

TEST_F(PropertyDialog, HelpClosesAskingForTheHelpTopic) {
    form.show();
    TypeEverything();
    Click("bHelpCreate");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.UserChoice(), Choice::HelpWanted);
}

TEST_F(PropertyDialog, EscAndEnterCloseNothingButEnterPressesTheFocusedButton) {
    form.show();
    for (QWidget* target : {static_cast<QWidget*>(&form), static_cast<QWidget*>(Edit("feImportFile")),
                            static_cast<QWidget*>(Edit("RxCalcEdit1"))}) {
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(target, key);
        EXPECT_TRUE(form.isVisible());
    }
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    EXPECT_EQ(form.UserChoice(), Choice::Cancelled);

    Button("bExitCancel")->setFocus();
    QTest::keyClick(Button("bExitCancel"), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(PropertyDialog, TabOrderAndTheImportFieldMadeActive) {
    form.MakeImportFieldActive();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), Edit("feImportFile"));

    Button("bHelpCreate")->setFocus();
    std::vector<QWidget*> order;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    // Each file field's browse button comes right after it.
    EXPECT_THAT(order, ElementsAre(Button("bOK"), Button("bExitCancel"), Edit("feImportFile"), Browse("feImportFile"),
                                   Edit("feExportFile"), Browse("feExportFile"), Edit("RxCalcEdit1"),
                                   Button("bHelpCreate")));

    Button("bOK")->setFocus();
    form.hide();
    form.show();  // once only: the next showing begins on the first control again
    EXPECT_EQ(form.focusWidget(), Button("bHelpCreate"));
}

// Alt and the underlined letter of a frame or of the size's label go to its
// field, of a button press it; a browse button, reached with Tab, opens the
// file dialog with Enter, and is named for what it chooses.
TEST_F(PropertyDialog, TheKeyboardReachesEveryFieldAndEveryButton) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::pair<Qt::Key, QLineEdit*> fields[] = {
        {Qt::Key(0x0424), Edit("feImportFile")},  // Alt+Ф
        {Qt::Key(0x042D), Edit("feExportFile")},  // Alt+Э
        {Qt::Key(0x041C), Edit("RxCalcEdit1")},   // Alt+М
    };
    for (const auto& [letter, field] : fields) {
        Button("bHelpCreate")->setFocus();
        Press(letter, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field) << field->parentWidget()->objectName().toStdString();
    }

    EXPECT_EQ(Browse("feImportFile")->accessibleName().toStdString(), "Выбрать файл обмена с 1С");
    EXPECT_EQ(Browse("feExportFile")->accessibleName().toStdString(), "Выбрать файл для банка");
    seams.chosenFiles.push_back(QStringLiteral("/home/buh/out.txt"));
    Browse("feExportFile")->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(Edit("feExportFile")->text(), QDir::toNativeSeparators(QStringLiteral("/home/buh/out.txt")));
    EXPECT_TRUE(form.isVisible());  // Enter on a browse button browses; it closes nothing

    const std::pair<Qt::Key, Choice> buttons[] = {
        {Qt::Key_O, Choice::Confirmed},            // Alt+O: "OK"
        {Qt::Key(0x0422), Choice::Cancelled},      // Alt+Т: "Отменить"
        {Qt::Key(0x0421), Choice::HelpWanted},     // Alt+С: "Справка"
    };
    for (const auto& [letter, choice] : buttons) {
        if (!form.isVisible()) form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        Press(letter, Qt::AltModifier);
        QTest::qWait(300);  // a button's letter presses it as a click would, after its press is seen
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.UserChoice(), choice);
    }
}

TEST_F(PropertyDialog, WindowIsFixedCentredAndFitsItsTextInTheDefaultFont) {
    form.show();
    // 395 × 231 where the font allows; wider only as far as a caption needs.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_GE(form.width(), 395);
    EXPECT_EQ(form.height(), 231);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QRect screen = AvailableScreenArea(&form);
    EXPECT_LE((form.frameGeometry().center() - screen.center()).manhattanLength(), 2);

    const QRect client = form.rect();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
        if (w->window() != &form) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        const QSize needed = qobject_cast<QGroupBox*>(w) ? w->minimumSizeHint() : w->sizeHint();
        EXPECT_GE(w->width(), needed.width());
        EXPECT_GE(w->height(), needed.height());
        EXPECT_TRUE(client.contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())));
    }
}

}  // namespace
