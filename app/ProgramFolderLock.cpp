#include "app/ProgramFolderLock.h"

#include "app/ProgramIdentity.h"
#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/sentorders/SentJournal.h"
#include "core/settings/Settings.h"
#include "ui/base/Seams.h"

#include <sstream>

namespace {

std::string NoteOf(const ProgramHolder& holder) {
    return holder.computer + "\r\n" + holder.user + "\r\n" + std::to_string(holder.process) + "\r\n";
}

ProgramHolder HolderIn(const std::string& note) {
    ProgramHolder holder;
    std::istringstream lines(note);
    std::string process;
    std::getline(lines, holder.computer);
    std::getline(lines, holder.user);
    std::getline(lines, process);
    for (std::string* field : {&holder.computer, &holder.user, &process})
        if (!field->empty() && field->back() == '\r') field->pop_back();
    try {
        holder.process = process.empty() ? 0 : std::stoll(process);
    } catch (const std::exception&) {
        holder.process = 0;
    }
    return holder;
}

std::string Quoted(const std::string& text) { return Win1251("«") + text + Win1251("»"); }

// The program folder as a message names it: without its last separator.
std::string FolderNamed(const std::string& programDir) { return Quoted(ParentDirectory(programDir + "x")); }

void RemoveIfThere(const std::string& path) {
    try {
        if (FileExists(path)) RemoveFile(path);
    } catch (const std::exception&) {
        // Whoever made it may remove it; nothing depends on it.
    }
}

}  // namespace

ProgramFolderStart TakeProgramFolder(const std::string& programDir, const std::string& computer,
                                     const std::string& user, long long process) {
    ProgramFolderStart start;
    const std::string path = ProgramFile(programDir, {kProgramLockName});
    const std::string folder = FolderNamed(programDir);
    try {
        if (start.lock.TryTake(path)) {
            start.outcome = ProgramFolderStart::Outcome::Taken;
            start.holder = ProgramHolder{computer, user, process};
            start.lock.WriteNote(NoteOf(start.holder));
            // A request a second start left for a program that has ended since is no one's.
            RemoveIfThere(ProgramFile(programDir, {kRaiseRequestName}));
            return start;
        }
        start.holder = HolderIn(LockNote(path));
        const bool here = !start.holder.computer.empty() && start.holder.computer == computer &&
                          start.holder.user == user;
        start.outcome = here ? ProgramFolderStart::Outcome::RunsHere : ProgramFolderStart::Outcome::RunsElsewhere;
        return start;
    } catch (const LocksUnsupportedError&) {
        start.failure = Win1251("Программа не может проверить, не запущена ли она уже из папки ") + folder +
                        Win1251(": папка лежит на сетевом диске, который не поддерживает блокировки файлов. Программа "
                                "будет закрыта. Установите программу в папку на этом компьютере или попросите "
                                "администратора включить блокировки на сетевом диске.");
    } catch (const FileError& error) {
        start.failure = Win1251("Программа не может проверить, не запущена ли она уже из папки ") + folder + ": " +
                        Win1251("не удалось открыть файл ") + Quoted(path) + ": " +
                        FailureReason(error, FileUse::Writing) +
                        Win1251(". Программа будет закрыта. Проверьте, что у вас есть права на запись в папку "
                                "программы, и запустите ее снова.");
    }
    start.outcome = ProgramFolderStart::Outcome::Failed;
    return start;
}

// A request is a file of its name: its coming is all it says.
void AskToComeForward(const std::string& programDir, const ProgramHolder& holder) {
    if (holder.process > 0) AllowToComeForward(holder.process);
    try {
        OutputFile request(ProgramFile(programDir, {kRaiseRequestName}), OutputFile::Mode::CreateOrTruncate);
        request.Close();
    } catch (const std::exception&) {
        // The first copy's window stays where it is; this start ends all the same.
    }
}

std::string SecondStartMessage(const std::string& programDir, const ProgramFolderStart& start) {
    if (start.outcome == ProgramFolderStart::Outcome::Failed) return start.failure;
    const ProgramHolder& holder = start.holder;
    std::string who;
    if (!holder.computer.empty() && holder.computer != ComputerName())
        who = Win1251(" на компьютере ") + Quoted(holder.computer);
    if (!holder.user.empty()) who += Win1251(" пользователем ") + Quoted(holder.user);
    return Win1251("Программа уже запущена из папки ") + FolderNamed(programDir) + who +
           Win1251(". Две копии программы не могут работать с одной папкой: они записали бы файл для банка и журнал "
                   "экспортированных поручений одна поверх другой. Эта копия будет закрыта; работайте в уже "
                   "запущенной или закройте ее и запустите программу снова.");
}

void RemoveWhatKilledRunsLeft(const std::string& programDir) {
    RemoveLeftCopies(SentJournalPath(programDir));
    RemoveLeftCopies(programDir + kSettingsFileName);
    TSettings settings;
    try {
        if (!LoadSettings(programDir, kSettingsFileName, settings)) return;
    } catch (const std::exception&) {
        return;  // the window reads the settings again and tells what is wrong
    }
    const std::string bank = settings.ExportFile.empty() ? DefaultExportFilePath(programDir) : settings.ExportFile;
    RemoveLeftCopies(bank);
}

std::unique_ptr<ProgramTimer> AnswerRaiseRequests(QObject* owner, const std::string& programDir,
                                                  std::function<void()> comeForward, int intervalMilliseconds) {
    const std::string request = ProgramFile(programDir, {kRaiseRequestName});
    return AppSeams().startTimer(owner, intervalMilliseconds, [request, comeForward = std::move(comeForward)] {
        if (!FileExists(request)) return;
        RemoveIfThere(request);
        comeForward();
    });
}
