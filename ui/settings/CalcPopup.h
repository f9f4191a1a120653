#pragma once
// The drop-down calculator of CalcEdit: a pocket calculator that works left
// to right (2+3×4= gives 20), with keys on screen and on the keyboard.
//   keys:      0-9  .  +  −  ×  ÷  =  C  OK
//   keyboard:  the same, and "," for the point, "-" "*" "/" for − × ÷,
//              Enter (= and OK), Backspace, Delete (C), Esc (close)
#include <QFrame>

class QLabel;

class CalcPopup : public QFrame {
    Q_OBJECT
public:
    explicit CalcPopup(QWidget* parent);

    // Begins a calculation on value; the next digit starts a new number.
    void Start(double value);

    // One key of the calculator, by its label: a digit, '.', '+', '−', '×',
    // '÷', '=' or 'C'. Keys other than C are ignored while an error is shown.
    void Press(QChar key);
    // The OK key and Enter: "=" and, unless that failed, close.
    void Accept();

    QString Display() const;
    bool HasError() const { return error_; }

    static constexpr char16_t kMinus = u'\u2212';
    static constexpr char16_t kTimes = u'\u00D7';
    static constexpr char16_t kDivide = u'\u00F7';

signals:
    // "=" gave a result; CalcEdit puts it into its field.
    void resultReady(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Digit(QChar digit);
    void Point();
    void Operator(QChar op);
    bool Equals();
    void Clear();
    void Backspace();
    bool Apply();  // accumulator_ := accumulator_ pending_ shown_
    void ShowNumber(double value);
    void ShowEntry();

    QLabel* display_;
    double accumulator_ = 0;
    double shown_ = 0;       // the number on the display
    QChar pending_;          // the operator waiting for its second operand, or null
    QString entry_;          // the digits being typed
    bool entering_ = false;  // a number is being typed
    bool error_ = false;
};
