#pragma once
// Whether the program can work in its folder. It keeps its settings
// ("system.ini"), its log ("log"), the journal of the orders sent and, unless
// the settings name another, the bank file ("export") there, and writes them
// as it goes; in a folder it may not write (a portable copy unpacked under
// "C:\Program Files", a folder made read-only) every one of those writes
// would fail in turn. So the folder is looked at first, before the program
// writes anything (the log's start line, a lock, the settings), and where it
// cannot be written the user is told once what is wrong and what to do, and
// the program ends without having changed anything.
#include "core/base/FailureTexts.h"

#include <optional>
#include <string>

// What the program ends with where it may not write its folder (the Windows
// setup program ends so too when the folder it is given cannot be written).
inline constexpr int kExitProgramFolderNotWritable = 3;

// Why the program cannot work in programDir (ending in a separator), in the
// words the user reads, the closing of the program included; nothing where it
// can. Looked at, in this order: the folder itself, its "log" and "export"
// folders where they are there (their absence is told later, where they are
// needed), and the program's own files there that it writes, where they are
// there (the settings, the log, the journal of the orders sent), a file
// marked read-only being one that cannot be written. Leaves nothing behind.
std::optional<FailureText> ProgramFolderProblem(const std::string& programDir);
