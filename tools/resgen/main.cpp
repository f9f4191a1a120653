// resgen: draws every picture of Kestrin Export into a resources folder.
//
//   resgen <resources dir>                 write all pictures and resources.qrc
//   resgen --check <resources dir>         load them back, check size and format
//   resgen --sheet <resources dir> <png>   one picture of everything, to look at

#include "appicon.h"
#include "banners.h"
#include "check.h"
#include "emblem.h"
#include "ico.h"
#include "icons.h"
#include "indexed.h"
#include "marks.h"
#include "qrcfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool wrote(bool ok, const QString &path)
{
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

// The small pictures, the banners and the emblem are each drawn twice: as
// they are, and at twice their size as "NAME@2x", which the program takes on
// screens of 125 % and more (Qt's name for such a picture).
const int kScales[] = {1, 2};

QString scaled(const QString &name, int scale)
{
    return scale == 1 ? name : name + QStringLiteral("@%1x").arg(scale);
}

bool writeIcons(const QDir &dir)
{
    bool ok = dir.mkpath(QStringLiteral("icons"));
    for (int i = 0; i < icons::kCount; ++i)
        for (int scale : kScales) {
            const QString name = scaled(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), scale);
            const QString path = dir.filePath(QStringLiteral("icons/%1.png").arg(name));
            ok &= wrote(icons::icon(i, scale).convertToFormat(QImage::Format_ARGB32).save(path, "PNG"), path);
        }
    return ok;
}

bool writeMarks(const QDir &dir)
{
    bool ok = dir.mkpath(QStringLiteral("marks"));
    for (const QString &name : marks::names())
        for (int scale : kScales) {
            const QString path = dir.filePath(QStringLiteral("marks/%1.png").arg(scaled(name, scale)));
            ok &= wrote(marks::mark(name, scale).convertToFormat(QImage::Format_ARGB32).save(path, "PNG"), path);
        }
    return ok;
}

bool writeAppIcon(const QDir &dir)
{
    bool ok = dir.mkpath(QStringLiteral("app"));
    QList<QImage> all;
    for (int size : appicon::sizes()) {
        const QImage img = appicon::icon(size).convertToFormat(QImage::Format_ARGB32);
        const QString path = dir.filePath(QStringLiteral("app/icon-%1.png").arg(size));
        ok &= wrote(img.save(path, "PNG"), path);
        all << img;
    }
    const QString ico = dir.filePath(QStringLiteral("app/kestrin-export.ico"));
    return ok & wrote(ico::write(ico, all), ico);
}

bool writeBanners(const QDir &dir)
{
    bool ok = dir.mkpath(QStringLiteral("banners"));
    for (const QString &name : banners::names())
        for (int scale : kScales) {
            const QString path = dir.filePath(QStringLiteral("banners/%1.bmp").arg(scaled(name, scale)));
            ok &= wrote(indexed::saveBmp(indexed::toIndexed8(banners::banner(name, scale)), path), path);
        }
    return ok;
}

bool writeEmblem(const QDir &dir)
{
    bool ok = dir.mkpath(QStringLiteral("emblem"));
    for (int scale : kScales) {
        const QString path = dir.filePath(QStringLiteral("emblem/%1.bmp").arg(scaled(QStringLiteral("EMBLEM"), scale)));
        ok &= wrote(indexed::saveBmp(indexed::toIndexed8(emblem::picture(scale)), path), path);
    }
    return ok;
}

bool writeQrc(const QDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("resources.qrc"));
    QFile f(path);
    const QByteArray text = qrcfile::text().toUtf8();
    return wrote(f.open(QIODevice::WriteOnly) && f.write(text) == text.size(), path);
}

int usage()
{
    std::fprintf(stderr, "usage: resgen <resources dir>\n"
                         "       resgen --check <resources dir>\n"
                         "       resgen --sheet <resources dir> <out.png>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 2 && args[0] == QLatin1String("--check"))
        return check::files(args[1]) ? 0 : 1;
    if (args.size() == 3 && args[0] == QLatin1String("--sheet"))
        return check::sheet(args[1], args[2]) ? 0 : 1;
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        return usage();

    const QDir dir(args[0]);
    if (!QDir().mkpath(dir.path()))
        return wrote(false, dir.path()) ? 0 : 1;
    bool ok = writeIcons(dir);
    ok &= writeMarks(dir);
    ok &= writeAppIcon(dir);
    ok &= writeBanners(dir);
    ok &= writeEmblem(dir);
    ok &= writeQrc(dir);
    return ok ? 0 : 1;
}
