#include "ui/base/ImageList.h"

#include <QFile>

// Outside any namespace, as the resource initialiser needs.
static void InitResourcesOnce() { Q_INIT_RESOURCE(resources); }

void InitProgramResources() { InitResourcesOnce(); }

QIcon ImageListIcon(int index) {
    const QString name = QStringLiteral(":/icons/%1.png").arg(index, 2, 10, QLatin1Char('0'));
    return QFile::exists(name) ? QIcon(name) : QIcon();
}

namespace {

QIcon Mark(const char* name) {
    const QString path = QStringLiteral(":/marks/%1.png").arg(QLatin1String(name));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace

QIcon ErrorMarkIcon() { return Mark("error"); }

QIcon WarningMarkIcon() { return Mark("warning"); }

QIcon SentMarkIcon() { return Mark("sent"); }

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* size : {"16", "32", "48", "256"}) {
        const QString name = QStringLiteral(":/app/icon-%1.png").arg(QLatin1String(size));
        if (QFile::exists(name)) icon.addFile(name);
    }
    return icon;
}
