// The program: the application object, the four windows in their order, and
// the message loop until the main window closes.
#include "app/ExportApplication.h"
#include "app/ProgramWindows.h"
#include "ui/base/TextCodec.h"

#include <QDir>

int main(int argc, char** argv) {
    ExportApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    ProgramWindows windows(ToCp1251(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
    windows.Show();
    return app.exec();
}
