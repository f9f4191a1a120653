// The main window while it works on the loaded file: a load, an export run.
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

void TfmMain::BeginWork(const std::string& what) {
    if (workDepth_++ == 0) {
        textBeforeWork_ = StatusPanels[2]->text();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EnableFileCommands(false);
    }
    if (what.empty()) return;
    ShowWorkText(what);
    // A load holds the thread: the text is drawn now, or the user never sees it.
    // (Where the window is not on screen yet, this draws nothing, and the
    // activation waits for the first paint instead.)
    StatusPanels[2]->repaint();
}

void TfmMain::ShowWorkText(const std::string& what) { StatusPanels[2]->setText(FromCp1251(what)); }

void TfmMain::EndWork() {
    if (workDepth_ == 0 || --workDepth_ > 0) return;
    StatusPanels[2]->setText(textBeforeWork_);
    EnableFileCommands(true);
    QApplication::restoreOverrideCursor();
}

void TfmMain::EnableFileCommands(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(ksoBalloonButton1), static_cast<QWidget*>(ksoBalloonButton2),
                             static_cast<QWidget*>(ksoBalloonButton3), static_cast<QWidget*>(RegisterButton),
                             static_cast<QWidget*>(ListBox2)})
        control->setEnabled(enabled);
    for (QAction* command :
         {N17, N18, mPaymentRegister, N20, NextDocumentWithProblems, SelectAllDocuments, mProperty, log2})
        command->setEnabled(enabled);
}
