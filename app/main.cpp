// The program: its folder looked at, the exchange file begun loading ahead,
// the application object, the four windows in their order, and the message
// loop until the main window closes.
#include "app/ExportApplication.h"
#include "app/ProgramFolder.h"
#include "app/ProgramWindows.h"
#include "core/base/FileSystem.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QDir>
#include <optional>

int main(int argc, char** argv) {
    // Before anything is written (the log's start line, the settings) or read
    // ahead: in a folder the program may not write, the user is told why once,
    // and the program ends having changed nothing.
    const std::string executable = ExecutablePath();
    const std::optional<FailureText> folderProblem =
        executable.empty() ? std::nullopt : ProgramFolderProblem(DirectoryWithSeparator(executable));
    // Read and checked while Qt starts and the windows are made.
    LoadAhead ahead = folderProblem ? LoadAhead() : BeginLoadAheadOfProgram(executable);
    ExportApplication app(argc, argv);
    if (folderProblem) {
        ShowMessage(folderProblem->Sentences());
        return kExitProgramFolderNotWritable;
    }
    app.setQuitOnLastWindowClosed(true);
    ProgramWindows windows(ToCp1251(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())),
                           std::move(ahead));
    windows.Show();
    return app.exec();
}
