#include "app/ProgramFolder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/sentorders/SentJournal.h"
#include "core/settings/Settings.h"

namespace {

std::string Quoted(const std::string& path) { return Win1251("«") + path + Win1251("»"); }

constexpr const char* kWhyItCloses =
    "Программа хранит в своей папке настройки (system.ini), log-файл (папка log), журнал экспортированных "
    "поручений и файл для банка (папка export) и без записи в нее работать не может. Программа будет закрыта";

// Where the program may be put instead: what a user of each system does.
#ifdef _WIN32
constexpr const char* kElsewhere =
    "Установите программу ее программой установки: она устанавливает программу каждому пользователю в его "
    "собственную папку. Или распакуйте архив программы в папку, в которую вы можете записывать (например, в "
    "«Документы»), и запускайте программу оттуда";
constexpr const char* kReadOnlyFileStep =
    "Снимите отметку «только чтение» с папки программы и файлов в ней (Свойства папки) и запустите программу "
    "снова. Или установите программу ее программой установки: она устанавливает программу каждому "
    "пользователю в его собственную папку";
#else
constexpr const char* kElsewhere =
    "Запускайте программу из меню или командой kestrin-export: так у каждого пользователя своя папка "
    "программы. Или скопируйте папку программы туда, куда вы можете записывать, и запускайте программу оттуда";
constexpr const char* kReadOnlyFileStep =
    "Разрешите запись в этот файл и запустите программу снова. Или запускайте программу из меню или командой "
    "kestrin-export: так у каждого пользователя своя папка программы";
#endif
constexpr const char* kFreeSpaceStep = "Освободите место на диске и запустите программу снова";

FailureText Told(const std::string& what) {
    FailureText text;
    text.statement = what + ". " + Win1251(kWhyItCloses);
    return text;
}

// A folder in which no file could be made, and why.
FailureText UnwritableFolder(const char* whose, const std::string& folder, const FileError& error) {
    const char* why = "ошибка диска или системы";
    if (error.Fault() == FileFault::AccessDenied) why = "нет прав на запись в нее";
    if (error.Fault() == FileFault::DiskFull) why = "на диске нет места";
    std::string what = Win1251("В ") + Win1251(whose) + " " + Quoted(folder) + Win1251(" нельзя записывать: ") + Win1251(why);
    // The run-time's own text, for the support service; the program's own texts are Russian and add nothing.
    if (static_cast<unsigned char>(error.what()[0]) < 0x80) what += std::string(" (") + error.what() + ")";
    FailureText text = Told(what);
    text.nextStep = Win1251(error.Fault() == FileFault::DiskFull ? kFreeSpaceStep : kElsewhere);
    return text;
}

FailureText ReadOnlyFile(const char* which, const std::string& path) {
    FailureText text = Told(Win1251(which) + " " + Quoted(path) + Win1251(" только для чтения"));
    text.nextStep = Win1251(kReadOnlyFileStep);
    return text;
}

std::string WithoutSeparator(const std::string& folder) {
    return folder.size() > 1 && folder.back() == kPathSeparator ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

std::optional<FailureText> ProgramFolderProblem(const std::string& programDir) {
    struct Folder {
        const char* whose;
        std::string path;
        bool mustBeThere;
    };
    const Folder folders[] = {{"папку программы", WithoutSeparator(programDir), true},
                              {"папку log-файла", ProgramFile(programDir, {"log"}), false},
                              {"папку файла для банка", ProgramFile(programDir, {"export"}), false}};
    for (const Folder& folder : folders) {
        if (!folder.mustBeThere && !DirectoryExists(folder.path)) continue;
        try {
            CheckFilesCanBeMadeIn(folder.path);
        } catch (const FileError& error) {
            return UnwritableFolder(folder.whose, folder.path, error);
        }
    }
    const std::pair<const char*, std::string> files[] = {
        {"Файл настроек", programDir + kSettingsFileName},
        {"Log-файл", LogFilePath(programDir)},
        {"Журнал экспортированных поручений", SentJournalPath(programDir)}};
    for (const auto& [which, path] : files)
        if (FileExists(path) && !IsReplaceableFile(path)) return ReadOnlyFile(which, path);
    return std::nullopt;
}
