#include "core/settings/Settings.h"

#include "core/base/Errors.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/settings/IniFile.h"

namespace {
constexpr const char* kSection = "Main";
}

bool LoadSettings(const std::string& programDir, const std::string& fileName, TSettings& settings) {
    const std::string path = programDir + fileName;
    if (!FileExists(path)) return false;
    const IniFile ini(ReadWholeFile(path));
    settings.ImportFile = ini.ReadString(kSection, "ImportFile", "");
    settings.ExportFile = ini.ReadString(kSection, "ExportFile", "");
    settings.LogSize = ini.ReadInteger(kSection, "LogSize", 0);
    return true;
}

bool SaveSettings(const std::string& programDir, const std::string& fileName, const TSettings& settings) {
    const std::string path = programDir + fileName;
    if (!FileExists(path)) return false;
    try {
        IniFile ini(ReadWholeFile(path));
        ini.WriteString(kSection, "ImportFile", settings.ImportFile);
        ini.WriteString(kSection, "ExportFile", settings.ExportFile);
        ini.WriteString(kSection, "LogSize", std::to_string(settings.LogSize));
        ReplaceFileContents(path, ini.Contents());
    } catch (const FileError& error) {
        // Told as the settings file's failure, whatever file the step was on.
        throw FileError(error.what(), path, error.Fault());
    }
    return true;
}
