#include "app/ProgramIdentity.h"

#include "core/base/TextDecoding.h"

#include <QWidget>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string From(const char* utf8) { return utf8 ? DecodeUtf8(utf8).cp1251 : std::string(); }

}  // namespace

std::string ComputerName() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? From(name) : std::string();
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    return user ? From(user->pw_name) : std::string();
}

long long ProcessId() { return static_cast<long long>(getpid()); }

void AllowToComeForward(long long) {}

void BringForward(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
}
