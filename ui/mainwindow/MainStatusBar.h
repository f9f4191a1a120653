#pragma once
// The main window's status bar: three panels, never a single text. The clock
// first, then the size of the log, then the advice to archive it, or what the
// window is doing while it works (WindowAtWork).
#include "core/logging/LogStatus.h"

#include <QStatusBar>

class QLabel;

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // " Дата: " and the date, "  Время: " and the time, each read from the clock as it is formatted.
    void ShowClock();
    // The log's size and the advice (an empty advice clears its panel; a log that is not there leaves the size).
    void ShowLogStatus(const LogStatusTexts& texts);
    // The log's size alone: the last panel may be telling what the window is doing.
    void ShowLogSize(const LogStatusTexts& texts);
    QLabel* LastPanel() const { return panels_[2]; }

private:
    QLabel* panels_[3];
};
