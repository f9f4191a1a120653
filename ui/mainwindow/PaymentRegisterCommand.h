#pragma once
// The register of payments from a window: of the selected documents, or of
// all of them when none is selected, holding what an export would write of
// the file as it is now, with the verdicts of the day it is made and the
// marks of the journal as it is now (read first where the window is still
// reading it), shown in its print preview. The PDF is
// offered beside the bank file, and every PDF saved is noted in the log.
#include "ui/mainwindow/DocumentsWindow.h"

#include <vector>

class LoadedDocuments;
class ProgramLog;
class QWidget;
class WindowAtWork;

class PaymentRegisterCommand {
public:
    // parent: the preview's.
    PaymentRegisterCommand(LoadedDocuments& documents, ProgramLog& log, WindowAtWork& work, DocumentsWindow window,
                           QWidget* parent);

    void Make();

private:
    // The register once the orders sent before are known.
    void MakeKnowingSent(const std::vector<int>& selected);

    LoadedDocuments& documents_;
    ProgramLog& log_;
    WindowAtWork& work_;
    DocumentsWindow window_;
    QWidget* parent_;
};
