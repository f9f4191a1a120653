// The program: the exchange file begun loading ahead, the application object,
// the four windows in their order, and the message loop until the main window
// closes.
#include "app/ExportApplication.h"
#include "app/ProgramWindows.h"
#include "core/base/FileSystem.h"
#include "ui/base/TextCodec.h"

#include <QDir>

int main(int argc, char** argv) {
    // Read and checked while Qt starts and the windows are made.
    LoadAhead ahead = BeginLoadAheadOfProgram(ExecutablePath());
    ExportApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    ProgramWindows windows(ToCp1251(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())),
                           std::move(ahead));
    windows.Show();
    return app.exec();
}
