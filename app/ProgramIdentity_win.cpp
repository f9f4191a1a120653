#include "app/ProgramIdentity.h"

#include "core/base/Cp1251.h"

#include <QWidget>
#include <windows.h>

namespace {

std::string From(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) {
        const int byte = UnicodeToCp1251(static_cast<char32_t>(*text));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

}  // namespace

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) ? From(name) : std::string();
}

std::string UserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? From(name) : std::string();
}

long long ProcessId() { return static_cast<long long>(GetCurrentProcessId()); }

void AllowToComeForward(long long processId) { AllowSetForegroundWindow(static_cast<DWORD>(processId)); }

void BringForward(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    // Qt only flashes the task bar for a program in the background; the second start has allowed this one in front.
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    if (IsIconic(handle)) ShowWindow(handle, SW_RESTORE);
    SetForegroundWindow(handle);
}
