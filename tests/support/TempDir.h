#pragma once
// A temporary program folder for one test, removed afterwards.
#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as the program's 1251 text, ending in a separator.
    std::string ProgramDir() const;
    // Writes bytes to a file under the folder (creating parent folders).
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    std::filesystem::path MakeDir(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);

// A file of the test data folder, tests/data.
std::filesystem::path TestData(const std::string& relative);

// Whether this process can be refused a write by file permissions (root cannot).
bool PermissionsAreEnforced();
