#include "ui/settings/CalcEdit.h"

#include "ui/base/GuardedHandler.h"
#include "ui/base/TextCodec.h"
#include "ui/settings/CalcPopup.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

double RoundToCents(double value) {
    const double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0 : rounded;  // no "-0"
}

}  // namespace

CalcEdit::CalcEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)), popup_(new CalcPopup(this)) {
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    button_->setObjectName(QStringLiteral("dropDown"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);  // the field alone is a tab stop
    button_->setToolTip(QString::fromUtf8("Калькулятор"));
    connect(button_, &QToolButton::clicked, this, Guarded(this, &CalcEdit::DropDown));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    button_->setFixedWidth(edit_->sizeHint().height() - 4);

    connect(popup_, &CalcPopup::resultReady, this, Guarded(this, &CalcEdit::SetValue));

    // The edit stands for the whole: it is the tab stop, and focus given to
    // this widget goes to it.
    setFocusProxy(edit_);
    SetValue(500);
}

QString CalcEdit::FormatValue(double value) {
    QString text = QString::number(RoundToCents(value), 'f', 2);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

void CalcEdit::SetValue(double value) { edit_->setText(FormatValue(value)); }

double CalcEdit::Value() const {
    QString text = edit_->text().trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? RoundToCents(value) : 0;
}

std::string CalcEdit::Text() const { return ToCp1251(edit_->text()); }

void CalcEdit::DropDown() {
    popup_->Start(Value());
    popup_->adjustSize();
    // Below the field, right edges together, kept on the screen.
    QPoint topLeft = mapToGlobal(QPoint(width() - popup_->width(), height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (topLeft.y() + popup_->height() > area.bottom()) topLeft.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - popup_->width())));
    }
    popup_->move(topLeft);
    popup_->show();
    popup_->setFocus(Qt::PopupFocusReason);
}
