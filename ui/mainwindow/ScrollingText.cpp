#include "ui/mainwindow/ScrollingText.h"

#include "ui/base/GuardedHandler.h"

#include <QPainter>
#include <QTimer>

ScrollingText::ScrollingText(QStringList lines, int stepMilliseconds, QWidget* parent)
    : QFrame(parent), lines_(std::move(lines)), timer_(new QTimer(this)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    timer_->setInterval(stepMilliseconds);
    connect(timer_, &QTimer::timeout, this, Guarded(this, &ScrollingText::Step));
    timer_->start();
}

int ScrollingText::CycleLength() const {
    // The text enters at the bottom edge and has left at the top when the cycle ends.
    return contentsRect().height() + fontMetrics().lineSpacing() * static_cast<int>(lines_.size());
}

void ScrollingText::Step() {
    offset_ = (offset_ + 1) % std::max(1, CycleLength());
    update();
}

void ScrollingText::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    const int lineHeight = fontMetrics().lineSpacing();
    int y = area.bottom() - offset_;
    for (const QString& line : lines_) {
        if (y + lineHeight >= area.top() && y <= area.bottom())
            painter.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }
}
