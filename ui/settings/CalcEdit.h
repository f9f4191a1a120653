#pragma once
// A numeric field in the manner of the RX library's calculator edit: the user
// types into it freely, or works the number out on the calculator that drops
// down from the button at its right. It holds a number of up to two decimal
// places and shows it without thousands separators: "500", "0", "-3",
// "12.5", "0.25".
#include <QWidget>
#include <string>

class QLineEdit;
class QToolButton;
class CalcPopup;

class CalcEdit : public QWidget {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);

    // Rounds to two decimal places and shows the number.
    void SetValue(double value);
    // The text read as a number ("." or "," before the decimals), rounded to
    // two places; 0 when the text is not a number.
    double Value() const;
    // The text as the user sees it (1251), whatever was typed; may be empty.
    std::string Text() const;

    // The number as the field shows it.
    static QString FormatValue(double value);

    // What the drop-down button does: opens the calculator on Value().
    void DropDown();

    QLineEdit* Edit() const { return edit_; }               // objectName "edit"
    QToolButton* DropDownButton() const { return button_; }  // objectName "dropDown"
    CalcPopup* Calculator() const { return popup_; }         // objectName "calculator"

private:
    QLineEdit* edit_;
    QToolButton* button_;
    CalcPopup* popup_;
};
