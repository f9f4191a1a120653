#pragma once
// The program's fixed files: ProgramDir (the executable's folder, ending in a
// separator) followed by a relative path built with the platform's separator.
#include "core/base/FileSystem.h"

#include <initializer_list>
#include <string>

inline std::string ProgramFile(const std::string& programDir, std::initializer_list<const char*> components) {
    std::string path = programDir;
    bool first = true;
    for (const char* component : components) {
        if (!first) path += kPathSeparator;
        path += component;
        first = false;
    }
    return path;
}

inline std::string LogFilePath(const std::string& programDir) { return ProgramFile(programDir, {"log", "log.txt"}); }

inline std::string DefaultExportFilePath(const std::string& programDir) {
    return ProgramFile(programDir, {"export", "bank.txt"});
}
