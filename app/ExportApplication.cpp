#include "app/ExportApplication.h"

#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/MenuLookStyle.h"

ExportApplication::ExportApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Export"));
    setStyle(new MenuLookStyle);
    InitProgramResources();
    if (qtTexts_.Load()) installTranslator(&qtTexts_);
}

bool ExportApplication::notify(QObject* receiver, QEvent* event) {
    // The last net only: every handler of ours runs guarded where it is
    // connected, so an exception that gets here has already crossed Qt.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtException();
    }
    return false;
}
