#pragma once
// A file held open by another program, as the bank's client, a spreadsheet
// or a PDF viewer holds the file it shows: opened for reading, shared with
// others only as far as share allows (0: not at all, as Excel does). Only
// Windows keeps a file so held from being written, replaced or deleted.
#ifdef _WIN32
#include <filesystem>

class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path, unsigned long share = 0);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool IsHeld() const;
    void Release();

private:
    void* handle_;
};
#endif
