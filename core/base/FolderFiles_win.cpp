/*
 * Lists a folder through a wildcard search, dropping subfolders and names that 1251 cannot spell
 * in full.
 */
#include "core/base/FolderFiles.h"

#include "core/base/Cp1251.h"

#include <windows.h>

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::wstring pattern;
    for (const char c : folder) pattern += static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(c)));
    // An empty folder leaves the pattern as "*", which searches the current folder; "C:\in"
    // becomes "C:\in\*".
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already filled in the first entry, so it is handled before the next is
    // asked for.
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name;
        bool spelt = true;
        for (const wchar_t* c = found.cFileName; *c && spelt; ++c) {
            const int byte = UnicodeToCp1251(static_cast<char32_t>(*c));
            spelt = byte >= 0;
            name += static_cast<char>(byte);
        }
        if (spelt) names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}
