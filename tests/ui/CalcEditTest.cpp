// The calculator field: its text for numbers, and the drop-down calculator
// worked by its keys on screen and by the keyboard.
#include "ui/settings/CalcEdit.h"
#include "ui/settings/CalcPopup.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Calculator : public ::testing::Test {
protected:
    QLineEdit* Field() const { return edit.findChild<QLineEdit*>(QStringLiteral("edit")); }
    QWidget* Popup() const { return edit.findChild<QWidget*>(QStringLiteral("calculator")); }
    QString Display() const { return Popup()->findChild<QLabel*>(QStringLiteral("display"))->text(); }
    void Open() {
        QTest::mouseClick(edit.findChild<QToolButton*>(QStringLiteral("dropDown")), Qt::LeftButton);
        ASSERT_TRUE(Popup()->isVisible());
    }
    // Presses a key on screen, found by its label.
    void ClickKey(const QString& label) {
        QToolButton* button = nullptr;
        for (auto* candidate : Popup()->findChildren<QToolButton*>())
            if (candidate->text() == label) button = candidate;
        ASSERT_NE(button, nullptr) << label.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ClickKeys(const QString& keys) {
        for (QChar key : keys) ClickKey(QString(key));
    }
    // Types the keys, with the keyboard's - * / for − × ÷.
    void TypeKeys(QString keys) {
        keys.replace(QChar(CalcPopup::kMinus), u'-').replace(QChar(CalcPopup::kTimes), u'*').replace(QChar(CalcPopup::kDivide), u'/');
        QTest::keyClicks(Popup(), keys);
    }

    CalcEdit edit;
};

TEST_F(Calculator, FieldShowsUpToTwoDecimalsWithoutSeparators) {
    EXPECT_EQ(edit.Text(), "500");  // the initial value
    const std::pair<double, const char*> cases[] = {
        {500, "500"}, {0, "0"},         {-3, "-3"},           {12.5, "12.5"},     {0.25, "0.25"},
        {1.006, "1.01"}, {-0.001, "0"}, {1234567, "1234567"}, {2.999, "3"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        edit.SetValue(value);
        EXPECT_EQ(edit.Text(), text);
        EXPECT_EQ(Field()->text(), QString::fromLatin1(text));
    }
}

TEST_F(Calculator, ValueReadsWhatWasTyped) {
    const std::pair<const char*, double> cases[] = {
        {"42", 42}, {"12,5", 12.5}, {" 0.125 ", 0.13}, {"", 0}, {"abc", 0}, {"-7", -7},
    };
    for (const auto& [typed, value] : cases) {
        SCOPED_TRACE(typed);
        Field()->clear();
        QTest::keyClicks(Field(), QString::fromLatin1(typed));
        EXPECT_EQ(edit.Text(), typed);  // the text stays as typed
        EXPECT_DOUBLE_EQ(edit.Value(), value);
    }
}

TEST_F(Calculator, KeySequencesPutTheirResultIntoTheField) {
    struct Case {
        const char* keys;  // UTF-8, with the labels of the keys
        const char* display;
        const char* field;
    };
    const Case cases[] = {
        {"12+3=", "15", "15"},
        {"7÷2=", "3.5", "3.5"},
        {"1÷3=", "0.333333333333", "0.33"},
        {"2+3×4=", "20", "20"},  // left to right, as a pocket calculator
        {"5−8=", "-3", "-3"},
        {"0.25×3=", "0.75", "0.75"},
        {"9+×2=", "18", "18"},   // a second operator replaces the first
        {"12+3", "3", "500"},    // no "=" yet: the field keeps its value
    };
    for (const bool typed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(typed ? "typed " : "clicked ") + c.keys);
            edit.SetValue(500);
            Open();
            EXPECT_EQ(Display(), QStringLiteral("500"));
            if (typed)
                TypeKeys(QString::fromUtf8(c.keys));
            else
                ClickKeys(QString::fromUtf8(c.keys));
            EXPECT_EQ(Display(), QString::fromUtf8(c.display));
            EXPECT_EQ(edit.Text(), c.field);
            Popup()->hide();
        }
    }
}

TEST_F(Calculator, DivisionByZeroShowsAnErrorUntilC) {
    Open();
    ClickKeys(QString::fromUtf8("5÷0="));
    EXPECT_EQ(Display(), QString::fromUtf8("Ошибка"));
    EXPECT_EQ(edit.Text(), "500");
    ClickKeys(QStringLiteral("7+"));  // ignored while the error shows
    QTest::keyClick(Popup(), Qt::Key_Return);
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_EQ(Display(), QString::fromUtf8("Ошибка"));
    ClickKeys(QStringLiteral("C"));
    EXPECT_EQ(Display(), QStringLiteral("0"));
    ClickKeys(QStringLiteral("8="));
    EXPECT_EQ(edit.Text(), "8");
}

TEST_F(Calculator, EnterAndOkCloseWithTheResultEscClosesWithout) {
    edit.SetValue(42);
    Open();
    TypeKeys(QStringLiteral("+8"));
    QTest::keyClick(Popup(), Qt::Key_Return);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(edit.Text(), "50");

    Open();  // starts from the field's number
    ClickKeys(QString::fromUtf8("×2"));
    ClickKey(QStringLiteral("OK"));
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(edit.Text(), "100");

    Open();
    TypeKeys(QStringLiteral("-1"));
    QTest::keyClick(Popup(), Qt::Key_Escape);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(edit.Text(), "100");
}

}  // namespace
