#include "app/ExportApplication.h"

#include "ui/base/ImageList.h"
#include "ui/base/MenuLookStyle.h"
#include "ui/base/Seams.h"

#include <stdexcept>

ExportApplication::ExportApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Export"));
    setStyle(new MenuLookStyle);
    InitProgramResources();
    if (qtTexts_.Load()) installTranslator(&qtTexts_);
}

bool ExportApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}
