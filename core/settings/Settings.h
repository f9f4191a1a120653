#pragma once
// The program's three settings and the file "system.ini" beside the executable
// that keeps them in section "Main".
#include <string>

struct TSettings {
    std::string ImportFile;  // the 1С exchange file to read
    std::string ExportFile;  // the bank import file to write
    int LogSize = 0;         // kilobytes above which archiving the log is advised
};

inline constexpr const char* kSettingsFileName = "system.ini";

// Reads the settings from programDir + fileName; false, with settings left
// alone, when the file does not exist.
bool LoadSettings(const std::string& programDir, const std::string& fileName, TSettings& settings);

// Writes the three keys into programDir + fileName; false, writing nothing,
// when the file does not exist. The file is replaced in one step, so it is
// never left half-written; a file or folder that cannot be written raises the
// file error of programDir + fileName ("File access denied", "Disk full"),
// and the file stays exactly as it was.
bool SaveSettings(const std::string& programDir, const std::string& fileName, const TSettings& settings);
