/*
 * Walks the folder's entries, keeping those that stat reports as regular files and whose UTF-8
 * names turn into 1251 with nothing replaced.
 */
#include "core/base/FolderFiles.h"

#include "core/base/Cp1251.h"
#include "core/base/TextDecoding.h"

#include <dirent.h>
#include <sys/stat.h>

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::string native = Cp1251ToUtf8(folder.empty() ? std::string(".") : folder);
    DIR* dir = opendir(native.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        struct stat st{};
        // stat follows links, so a link to a regular file is kept.
        if (stat((native + "/" + entry->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const DecodedText name = DecodeUtf8(entry->d_name);
        if (name.replaced.empty()) names.push_back(name.cp1251);
    }
    closedir(dir);
    return names;
}
