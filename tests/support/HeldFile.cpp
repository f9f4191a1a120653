#include "support/HeldFile.h"

#ifdef _WIN32
#include <windows.h>

HeldFile::HeldFile(const std::filesystem::path& path, unsigned long share)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldFile::~HeldFile() { Release(); }

bool HeldFile::IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }

void HeldFile::Release() {
    if (IsHeld()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}
#endif
