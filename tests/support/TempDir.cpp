#include "support/TempDir.h"

#include "core/base/FileSystem.h"

#include <fstream>
#include <random>
#include <sstream>


TempDir::TempDir() {
    std::random_device device;
    std::ostringstream name;
    name << "export-test-" << std::hex << device() << device();
    path_ = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::ProgramDir() const {
    std::string dir = path_.string();
    if (dir.back() != kPathSeparator) dir += kPathSeparator;
    return dir;
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return file;
}

std::filesystem::path TempDir::MakeDir(const std::string& relative) const {
    const auto dir = path_ / relative;
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::filesystem::path TestData(const std::string& relative) {
    return std::filesystem::path(EXPORT_TEST_DATA_DIR) / relative;
}

bool PermissionsAreEnforced() {
    // Tried rather than guessed: root, or Wine run by root, writes read-only files.
    static const bool enforced = [] {
        TempDir probe;
        const auto file = probe.Write("read-only", "x");
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        const bool refused = !std::ofstream(file, std::ios::app).is_open();
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return refused;
    }();
    return enforced;
}
