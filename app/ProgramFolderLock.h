#pragma once
// One running program per program folder. The program holds the lock of
// "Export.lock" in its folder for as long as it runs (FileLock.h: on a
// network share too, and a killed program leaves no lock), with a note of
// the computer, the user and the process in it. A second start from the same
// folder finds it taken: by the same user on the same computer, it leaves a
// request ("Export.raise") that the first copy notices on its timer and
// answers by bringing its window forward, and ends; otherwise it tells who
// runs the program there, and ends.
#include "core/base/FileLock.h"

#include <functional>
#include <memory>
#include <string>

class QObject;
class ProgramTimer;

inline constexpr const char* kProgramLockName = "Export.lock";
inline constexpr const char* kRaiseRequestName = "Export.raise";

// Who holds the lock, as its note tells.
struct ProgramHolder {
    std::string computer, user;  // 1251; "" when the note does not tell
    long long process = 0;
};

struct ProgramFolderStart {
    enum class Outcome {
        Taken,      // this is the folder's program; the lock is held
        RunsHere,   // the same user runs it on this computer: its window is to come forward
        RunsElsewhere,  // another user, or another computer, runs it
        Failed,     // the lock could not be taken (failure says why)
    };
    Outcome outcome = Outcome::Failed;
    FileLock lock;
    ProgramHolder holder;
    std::string failure;  // Failed: the whole message, 1251
};

// Takes the lock of the program folder programDir (ending in a separator)
// for this process, whose computer and user are given.
ProgramFolderStart TakeProgramFolder(const std::string& programDir, const std::string& computer,
                                     const std::string& user, long long process);

// RunsHere: asks the program that holds the folder to bring its window forward.
void AskToComeForward(const std::string& programDir, const ProgramHolder& holder);

// RunsElsewhere, Failed: what the second start tells before it ends.
std::string SecondStartMessage(const std::string& programDir, const ProgramFolderStart& start);

// Taken: removes what runs killed in this folder left behind, which no other
// program can be writing now: the new copies of the journal, the settings and
// the bank file the settings name (the runs recorded as pending stay, to be
// asked about).
void RemoveWhatKilledRunsLeft(const std::string& programDir);

// The first copy's side: every interval, a request left by a second start is
// taken (removed) and comeForward called.
std::unique_ptr<ProgramTimer> AnswerRaiseRequests(QObject* owner, const std::string& programDir,
                                                  std::function<void()> comeForward, int intervalMilliseconds = 250);
