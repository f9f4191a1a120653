#include "ui/mainwindow/MainStatusBar.h"

#include "core/base/Cp1251.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QLabel>
#include <algorithm>

namespace {

// The clock's text from the date and the time, each already formatted.
std::string ClockText(const std::string& date, const std::string& time) {
    return Win1251(" Дата: ") + date + Win1251("  Время: ") + time;
}

// The width a panel needs to show text whole.
int WidthShowing(QLabel* panel, const QString& text) {
    const QString kept = panel->text();
    panel->setText(text);
    const int width = panel->sizeHint().width();
    panel->setText(kept);
    return width;
}

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
    }
    // The clock and the log size keep one width whatever they show, wide enough
    // for their longest text, so that the panels after them never move and the
    // window cannot be made so narrow that they are cut.
    const Seams& seams = AppSeams();
    const LocalDateTime lateInTheYear{2026, 12, 28, 23, 58, 58, 0};
    const std::string widestClock =
        ClockText(seams.formats->ShortDate(lateInTheYear), seams.formats->LongTime(lateInTheYear));
    const int widths[2] = {WidthShowing(panels_[0], FromCp1251(widestClock)),
                           WidthShowing(panels_[1], FromCp1251(LogSizeText(9999999992ULL)))};  // "… байта"
    for (int i = 0; i < 2; ++i) {
        panels_[i]->setFixedWidth(std::max(180, widths[i]));
        addWidget(panels_[i]);
    }
    addWidget(panels_[2], 1);  // the last panel reaches the bar's right edge
    // The window gives its status bar the bar's minimum height: the designed 19
    // pixels, or more where the panels' font needs more (descenders included).
    setMinimumHeight(std::max(19, sizeHint().height()));
}

void MainStatusBar::ShowClock() {
    const Seams& seams = AppSeams();
    // Date and time are each read from the clock as they are formatted.
    const std::string date = seams.formats->ShortDate(seams.now());
    const std::string time = seams.formats->LongTime(seams.now());
    panels_[0]->setText(FromCp1251(ClockText(date, time)));
}

void MainStatusBar::ShowLogStatus(const LogStatusTexts& texts) {
    ShowLogSize(texts);
    panels_[2]->setText(FromCp1251(texts.advice));
}

void MainStatusBar::ShowLogSize(const LogStatusTexts& texts) {
    if (texts.size) panels_[1]->setText(FromCp1251(*texts.size));
}
