// What Windows says of the screen and of the windows on it, in the screen's
// own pixels, for tests/windows/screen_fit.py: the screen's DPI, the monitor
// and its work area (the monitor less the taskbar), and every visible
// top-level window with a title, its frame and its client area. It asks as a
// program aware of each monitor's DPI, so that nothing is scaled for it.
//
//   WindowsOnScreen.exe OUT_FILE
//
// writes, in UTF-8, one line each:
//   screen DPI LEFT TOP WIDTH HEIGHT WORK_LEFT WORK_TOP WORK_WIDTH WORK_HEIGHT
//   window MAXIMISED LEFT TOP WIDTH HEIGHT CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH CLIENT_HEIGHT TITLE
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

void PrintRect(std::FILE* out, const RECT& r) {
    std::fprintf(out, " %ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM out) {
    if (!IsWindowVisible(window)) return TRUE;
    wchar_t title[512] = {};
    if (GetWindowTextW(window, title, 512) == 0) return TRUE;
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    auto* file = reinterpret_cast<std::FILE*>(out);
    std::fprintf(file, "window %d", IsZoomed(window) ? 1 : 0);
    PrintRect(file, frame);
    PrintRect(file, client);
    std::fprintf(file, " %s\n", Utf8(title).c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: WindowsOnScreen.exe OUT_FILE\n");
        return 2;
    }
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    std::FILE* out = _wfopen(argv[1], L"w");
    if (!out) return 1;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    HDC screen = GetDC(nullptr);
    std::fprintf(out, "screen %d", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    PrintRect(out, monitor.rcMonitor);
    PrintRect(out, monitor.rcWork);
    std::fprintf(out, "\n");
    EnumWindows(PrintWindow, reinterpret_cast<LPARAM>(out));
    return std::fclose(out) == 0 ? 0 : 1;
}
