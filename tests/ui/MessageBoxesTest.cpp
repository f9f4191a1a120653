// The real message boxes: every answer reached from the keyboard by its
// letter, Enter on the default the caller asks for, and the icon of each kind
// of message the same for every message of that kind.
#include "core/base/Cp1251.h"
#include "ui/base/Accelerators.h"
#include "ui/base/Seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(Accelerators, EachCaptionGetsTheFirstLetterNoneBeforeItTook) {
    const struct {
        QStringList captions;
        QStringList marked;
    } cases[] = {
        {{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}, {QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")}},
        {{QString::fromUtf8("Только новые"), QString::fromUtf8("Все"), QString::fromUtf8("Отмена")},
         {QString::fromUtf8("&Только новые"), QString::fromUtf8("&Все"), QString::fromUtf8("&Отмена")}},
        {{QString::fromUtf8("Все"), QString::fromUtf8("выход")}, {QString::fromUtf8("&Все"), QString::fromUtf8("в&ыход")}},
        // One already marked keeps its letter, and the others keep clear of it.
        {{QString::fromUtf8("Д&ом"), QString::fromUtf8("Отмена")}, {QString::fromUtf8("Д&ом"), QString::fromUtf8("О&тмена")}},
        {{QStringLiteral("123")}, {QStringLiteral("123")}},
    };
    for (const auto& c : cases) EXPECT_EQ(WithAccelerators(c.captions), c.marked) << c.captions.join('|').toStdString();
}

// What the real box showed, and the answer it gave to a key pressed in it.
struct Shown {
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs ask through the real seams; once the box is up, looks at it and presses key in it.
Shown Through(const std::function<void()>& ask, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
    UseRealSeams();
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
        if (box->defaultButton()) shown.defaultButton = box->defaultButton()->text();
        shown.icon = box->icon();
        if (!QTest::qWaitForWindowActive(box)) return;  // keys reach the active window only
        QTest::sendKeyEvent(QTest::Click, box, key, QString(), modifiers);
        QTimer::singleShot(500, box, [box] {  // a letter clicks its button a moment later; nothing else closes it
            if (box->isVisible()) box->done(QMessageBox::Cancel);
        });
    });
    ask();
    return shown;
}

TEST(MessageBoxes, EveryAnswerHasItsLetterAndTheLetterAnswers) {
    bool yes = false;
    const Shown question = Through([&] { yes = AskQuestion(Win1251("Составить реестр?")); }, Qt::Key(0x0414));  // Д
    EXPECT_THAT(question.buttons, ::testing::UnorderedElementsAre(QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")));
    EXPECT_EQ(question.defaultButton, QString::fromUtf8("&Нет"));
    EXPECT_TRUE(yes);

    int chosen = -1;
    const std::vector<std::string> answers = {Win1251("Только новые"), Win1251("Все"), Win1251("Отмена")};
    const Shown choice = Through([&] { chosen = AskChoice(Win1251("Экспортировать?"), answers, 2, 2); },
                                Qt::Key(0x0412));  // В
    EXPECT_THAT(choice.buttons, ElementsAre(QString::fromUtf8("&Только новые"), QString::fromUtf8("&Все"),
                                            QString::fromUtf8("&Отмена")));
    EXPECT_EQ(choice.defaultButton, QString::fromUtf8("&Отмена"));
    EXPECT_EQ(choice.icon, QMessageBox::Question);
    EXPECT_EQ(chosen, 1);
}

TEST(MessageBoxes, EachKindOfMessageHasItsIcon) {
    const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {{MessageKind::Information, QMessageBox::NoIcon},
                                                               {MessageKind::Warning, QMessageBox::Warning},
                                                               {MessageKind::Failure, QMessageBox::Critical}};
    for (const auto& [kind, icon] : kinds) {
        const Shown shown = Through([kind = kind] { ShowMessage(Win1251("Сказано."), kind); }, Qt::Key_Return,
                                    Qt::NoModifier);
        EXPECT_EQ(shown.icon, icon) << static_cast<int>(kind);
    }
    // An error the program did not foresee is a failure: the same icon.
    const Shown error = Through([] { ShowException(std::runtime_error("boom")); }, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

}  // namespace
