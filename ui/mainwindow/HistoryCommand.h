#pragma once
// The history of exports from a window (ui/history): the journal the
// window's documents are looked up in, the marks made there noted in the
// window's log, and, once the history is closed, the documents on screen
// looked up again in the journal a mark has written, so that those marked as
// not reaching the bank lose their mark of sent before.
#include "ui/mainwindow/DocumentsWindow.h"

class LoadedDocuments;
class ProgramLog;
class QWidget;

class HistoryCommand {
public:
    // parent: the history window's.
    HistoryCommand(LoadedDocuments& documents, ProgramLog& log, DocumentsWindow window, QWidget* parent);

    void Open();

private:
    LoadedDocuments& documents_;
    ProgramLog& log_;
    DocumentsWindow window_;
    QWidget* parent_;
};
