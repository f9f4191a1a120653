#include "qrcfile.h"

#include "appicon.h"
#include "banners.h"
#include "icons.h"
#include "marks.h"

#include <QStringList>

namespace qrcfile {
namespace {

QString entry(const QString &alias, const QString &file)
{
    return QStringLiteral("        <file alias=\"%1\">%2</file>\n").arg(alias, file);
}

} // namespace

// The PNG pictures keep their suffix in their names: Qt takes an icon's
// format from it, and without one it looks the name up in the system's MIME
// database, which costs the start several milliseconds.
QString text()
{
    QString out = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n");

    // Each picture drawn at twice its size comes with it as "NAME@2x".
    const QString twice = QStringLiteral("@2x");
    out += QStringLiteral("    <qresource prefix=\"/banners\">\n");
    for (const QString &name : banners::names())
        for (const QString &at : {QString(), twice})
            out += entry(name + at, QStringLiteral("banners/%1.bmp").arg(name + at));
    out += QStringLiteral("    </qresource>\n");

    out += QStringLiteral("    <qresource prefix=\"/emblem\">\n");
    for (const QString &at : {QString(), twice})
        out += entry(QStringLiteral("EMBLEM") + at, QStringLiteral("emblem/EMBLEM%1.bmp").arg(at));
    out += QStringLiteral("    </qresource>\n");

    out += QStringLiteral("    <qresource prefix=\"/icons\">\n");
    for (int i = 0; i < icons::kCount; ++i)
        for (const QString &at : {QString(), twice}) {
            const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + at;
            out += entry(nn + QStringLiteral(".png"), QStringLiteral("icons/%1.png").arg(nn));
        }
    out += QStringLiteral("    </qresource>\n");

    out += QStringLiteral("    <qresource prefix=\"/marks\">\n");
    for (const QString &name : marks::names())
        for (const QString &at : {QString(), twice})
            out += entry(name + at + QStringLiteral(".png"), QStringLiteral("marks/%1.png").arg(name + at));
    out += QStringLiteral("    </qresource>\n");

    out += QStringLiteral("    <qresource prefix=\"/app\">\n");
    for (int size : appicon::sizes())
        out += entry(QStringLiteral("icon-%1.png").arg(size), QStringLiteral("app/icon-%1.png").arg(size));
    out += QStringLiteral("    </qresource>\n");

    out += QStringLiteral("</RCC>\n");
    return out;
}

} // namespace qrcfile
