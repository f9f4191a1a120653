#pragma once
// The names of the files in a folder, for whoever looks for files of its own
// there (copies left by a killed run, a run's pending record). What differs
// between platforms is in FolderFiles_posix.cpp and FolderFiles_win.cpp.
#include <string>
#include <vector>

// The names (1251, without the folder) of the plain files in folder, in no
// particular order; none when the folder cannot be read. A name 1251 cannot
// spell is left out: no file of the program's has one.
std::vector<std::string> FileNamesIn(const std::string& folder);
