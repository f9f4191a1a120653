// The program: its folder looked at (one it may not write is told once, and
// the program ends having changed nothing), the folder taken for this copy (a
// second start from the same folder brings the first copy's window forward
// and ends), the exchange file begun loading ahead, the application object,
// the four windows in their order, and the message loop until the main window
// closes.
#include "app/ExportApplication.h"
#include "app/ProgramFolder.h"
#include "app/ProgramFolderLock.h"
#include "app/ProgramIdentity.h"
#include "app/ProgramWindows.h"
#include "core/base/FileSystem.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QDir>
#include <optional>

int main(int argc, char** argv) {
    const std::string executable = ExecutablePath();
    const std::string programDir = executable.empty() ? std::string() : DirectoryWithSeparator(executable);
    std::optional<ProgramFolderStart> folder;
    if (!programDir.empty()) {
        // Before anything is written there (the folder's lock, the log's start
        // line, the settings) or read ahead.
        if (const std::optional<FailureText> problem = ProgramFolderProblem(programDir)) {
            ExportApplication app(argc, argv);
            ShowFailure(problem->Sentences());
            return kExitProgramFolderNotWritable;
        }
        folder = TakeProgramFolder(programDir, ComputerName(), UserName(), ProcessId());
        if (folder->outcome == ProgramFolderStart::Outcome::RunsHere) {
            AskToComeForward(programDir, folder->holder);
            return 0;
        }
        if (folder->outcome != ProgramFolderStart::Outcome::Taken) {
            ExportApplication app(argc, argv);
            // A folder that cannot be had is a failure; a copy another user runs there, something to heed.
            const bool failed = folder->outcome == ProgramFolderStart::Outcome::Failed;
            ShowMessage(SecondStartMessage(programDir, *folder), failed ? MessageKind::Failure : MessageKind::Warning);
            return failed ? 1 : 0;
        }
        RemoveWhatKilledRunsLeft(programDir);
    }
    // Read and checked while Qt starts and the windows are made.
    LoadAhead ahead = BeginLoadAheadOfProgram(executable);
    ExportApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    ProgramWindows windows(ToCp1251(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())),
                           std::move(ahead));
    const auto requests = programDir.empty() ? nullptr
                                             : AnswerRaiseRequests(&windows.fmMain, programDir,
                                                                   [&windows] { BringForward(windows.fmMain); });
    windows.Show();
    return app.exec();
}
