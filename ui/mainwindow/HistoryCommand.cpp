#include "ui/mainwindow/HistoryCommand.h"

#include "core/base/Cp1251.h"
#include "core/exporting/LoadedDocuments.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/history/HistoryWindow.h"
#include "ui/mainwindow/ProgramLog.h"

#include <QDir>
#include <utility>

HistoryCommand::HistoryCommand(LoadedDocuments& documents, ProgramLog& log, DocumentsWindow window, QWidget* parent)
    : documents_(documents), log_(log), window_(std::move(window)), parent_(parent) {}

void HistoryCommand::Open() {
    HistorySetup setup;
    setup.journalPath = documents_.SentOrders().JournalPath();
    setup.logPath = log_.Path();
    setup.timeStamp = [this] { return log_.TimeStamp(); };
    setup.pdfSaved = [this](const QString& path) {
        log_.Append(Win1251(" - реестр платежей экспорта из журнала сохранен в файл ") +
                    ToCp1251(QDir::toNativeSeparators(path)));
    };
    {
        TfmHistory history(std::move(setup), parent_);
        AppSeams().execDialog(history);
    }
    // Orders marked as not reaching the bank are sent no more: the journal, written by the mark, is read
    // again off the window's thread, and their marks go once it is read.
    window_.whenSentKnown({});
    log_.ShowStatus();
}
