#include "ui/settings/CalcPopup.h"

#include "ui/base/GuardedHandler.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace {

// Digits a number on the display may have; more would only show rounding noise.
constexpr int kMaxDigits = 15;

}  // namespace

CalcPopup::CalcPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("calculator"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::StrongFocus);

    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("display"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setAutoFillBackground(true);
    display_->setBackgroundRole(QPalette::Base);
    display_->setMargin(2);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    grid->addWidget(display_, 0, 0, 1, 4);
    const int keySize = fontMetrics().height() + 10;
    auto key = [&](const QString& label, const char* name, int row, int column, int rowSpan = 1, int columnSpan = 1) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(label);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(keySize, keySize);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(button, row, column, rowSpan, columnSpan);
        return button;
    };
    const QChar ops[] = {QChar(kDivide), QChar(kTimes), QChar(kMinus)};
    const char* opNames[] = {"keyDivide", "keyMultiply", "keyMinus"};
    connect(key(QStringLiteral("C"), "keyClear", 1, 0), &QToolButton::clicked, this, Guarded([this] { Press(u'C'); }));
    for (int i = 0; i < 3; ++i)
        connect(key(QString(ops[i]), opNames[i], 1, i + 1), &QToolButton::clicked, this, Guarded([this, op = ops[i]] { Press(op); }));
    const char* digitNames[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7", "key8", "key9"};
    for (int d = 1; d <= 9; ++d) {
        const int row = 4 - (d - 1) / 3;
        const int column = (d - 1) % 3;
        connect(key(QString::number(d), digitNames[d], row, column), &QToolButton::clicked, this,
                Guarded([this, d] { Press(QChar(u'0' + d)); }));
    }
    connect(key(QStringLiteral("0"), digitNames[0], 5, 0, 1, 2), &QToolButton::clicked, this, Guarded([this] { Press(u'0'); }));
    connect(key(QStringLiteral("."), "keyPoint", 5, 2), &QToolButton::clicked, this, Guarded([this] { Press(u'.'); }));
    connect(key(QStringLiteral("+"), "keyPlus", 2, 3), &QToolButton::clicked, this, Guarded([this] { Press(u'+'); }));
    connect(key(QStringLiteral("="), "keyEquals", 3, 3), &QToolButton::clicked, this, Guarded([this] { Press(u'='); }));
    connect(key(QStringLiteral("OK"), "keyOk", 4, 3, 2, 1), &QToolButton::clicked, this, Guarded(this, &CalcPopup::Accept));

    Clear();
}

void CalcPopup::Start(double value) {
    Clear();
    ShowNumber(value);
}

QString CalcPopup::Display() const { return display_->text(); }

void CalcPopup::Press(QChar key) {
    if (key == u'C') return Clear();
    if (error_) return;
    if (key.isDigit()) return Digit(key);
    if (key == u'.') return Point();
    if (key == u'=') {
        Equals();
        return;
    }
    if (key == u'+' || key == kMinus || key == kTimes || key == kDivide) Operator(key);
}

void CalcPopup::Accept() {
    if (Equals()) hide();
}

void CalcPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Accept(); return;
        case Qt::Key_Escape: hide(); return;
        case Qt::Key_Backspace: Backspace(); return;
        case Qt::Key_Delete: Clear(); return;
        default: break;
    }
    const QString text = event->text();
    if (text.size() != 1) return QFrame::keyPressEvent(event);
    QChar c = text.front();
    switch (c.unicode()) {
        case u',': c = u'.'; break;
        case u'-': c = kMinus; break;
        case u'*': c = kTimes; break;
        case u'/': c = kDivide; break;
        case u'c': c = u'C'; break;
        default: break;
    }
    if (c.isDigit() || c == u'.' || c == u'+' || c == kMinus || c == kTimes || c == kDivide || c == u'=' || c == u'C')
        Press(c);
    else
        QFrame::keyPressEvent(event);
}

void CalcPopup::Digit(QChar digit) {
    if (!entering_) {
        entry_.clear();
        entering_ = true;
    }
    if (entry_ == QStringLiteral("0")) entry_.clear();
    int digits = 0;
    for (QChar c : entry_) digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits) return;
    entry_ += digit;
    ShowEntry();
}

void CalcPopup::Point() {
    if (!entering_) {
        entry_ = QStringLiteral("0");
        entering_ = true;
    }
    if (!entry_.contains(u'.')) entry_ += u'.';
    ShowEntry();
}

void CalcPopup::Operator(QChar op) {
    // An operator after a new number works out the one before it; one right
    // after another operator replaces that.
    if (!pending_.isNull() && entering_) {
        if (!Apply()) return;
    } else if (pending_.isNull()) {
        accumulator_ = shown_;
    }
    pending_ = op;
    entering_ = false;
}

bool CalcPopup::Equals() {
    if (error_) return false;
    if (!pending_.isNull()) {
        if (!Apply()) return false;
        pending_ = QChar();
    }
    entering_ = false;
    emit resultReady(shown_);
    return true;
}

void CalcPopup::Clear() {
    accumulator_ = 0;
    pending_ = QChar();
    entry_.clear();
    entering_ = false;
    error_ = false;
    ShowNumber(0);
}

void CalcPopup::Backspace() {
    if (error_ || !entering_) return;
    entry_.chop(1);
    if (entry_.isEmpty() || entry_ == QStringLiteral("-")) entry_ = QStringLiteral("0");
    ShowEntry();
}

bool CalcPopup::Apply() {
    const double operand = shown_;
    double result = accumulator_;
    switch (pending_.unicode()) {
        case u'+': result = accumulator_ + operand; break;
        case kMinus: result = accumulator_ - operand; break;
        case kTimes: result = accumulator_ * operand; break;
        case kDivide: result = operand == 0 ? HUGE_VAL : accumulator_ / operand; break;
        default: break;
    }
    if (!std::isfinite(result)) {
        error_ = true;
        entering_ = false;
        pending_ = QChar();
        display_->setText(QString::fromUtf8("Ошибка"));
        return false;
    }
    accumulator_ = result;
    ShowNumber(result);
    return true;
}

void CalcPopup::ShowNumber(double value) {
    if (value == 0) value = 0;  // no "-0"
    shown_ = value;
    display_->setText(QString::number(value, 'g', 12));
}

void CalcPopup::ShowEntry() {
    shown_ = entry_.toDouble();
    display_->setText(entry_);
}
