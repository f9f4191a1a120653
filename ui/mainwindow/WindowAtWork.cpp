#include "ui/mainwindow/WindowAtWork.h"

#include "ui/base/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

WindowAtWork::WindowAtWork(QLabel* statusPanel) : statusPanel_(statusPanel) {}

void WindowAtWork::AddCommands(const std::vector<QWidget*>& controls, const std::vector<QAction*>& actions) {
    controls_.insert(controls_.end(), controls.begin(), controls.end());
    actions_.insert(actions_.end(), actions.begin(), actions.end());
}

void WindowAtWork::Begin(const std::string& what) {
    if (depth_++ == 0) {
        textBefore_ = statusPanel_->text();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Enable(false);
    }
    if (what.empty()) return;
    Show(what);
    // A load holds the thread: the text is drawn now, or the user never sees it.
    // (Where the window is not on screen yet, this draws nothing, and the
    // activation waits for the first paint instead.)
    statusPanel_->repaint();
}

void WindowAtWork::Show(const std::string& what) { statusPanel_->setText(FromCp1251(what)); }

void WindowAtWork::End() {
    if (depth_ == 0 || --depth_ > 0) return;
    statusPanel_->setText(textBefore_);
    Enable(true);
    QApplication::restoreOverrideCursor();
}

void WindowAtWork::Enable(bool enabled) {
    for (QWidget* control : controls_) control->setEnabled(enabled);
    for (QAction* action : actions_) action->setEnabled(enabled);
}
