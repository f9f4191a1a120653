#include "check.h"

#include "appicon.h"
#include "banners.h"
#include "emblem.h"
#include "icons.h"
#include "marks.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <cstdio>

namespace check {
namespace {

bool fault(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

bool picture(const QString &path, int w, int h, bool indexed)
{
    QImage img(path);
    if (img.isNull())
        return fault(path + QStringLiteral(": does not load"));
    bool ok = true;
    if (img.width() != w || img.height() != h)
        ok = fault(QStringLiteral("%1: %2 × %3, want %4 × %5")
                       .arg(path).arg(img.width()).arg(img.height()).arg(w).arg(h));
    if (indexed && img.format() != QImage::Format_Indexed8)
        ok = fault(path + QStringLiteral(": not 8 bits with a palette"));
    if (!indexed && !img.hasAlphaChannel())
        ok = fault(path + QStringLiteral(": no transparency"));
    return ok;
}

// The icon file: header, one entry per size, each entry's PNG loads at
// the size its entry names.
bool iconFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fault(path + QStringLiteral(": cannot open"));
    const QByteArray data = f.readAll();
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    const QList<int> &sizes = appicon::sizes();
    if (data.size() < 6 + 16 * sizes.size() || u16(0) != 0 || u16(2) != 1
        || u16(4) != sizes.size())
        return fault(path + QStringLiteral(": bad header"));
    bool ok = true;
    for (int i = 0; i < sizes.size(); ++i) {
        const int at = 6 + 16 * i;
        const int side = uchar(data[at]) == 0 ? 256 : uchar(data[at]);
        const quint32 size = u32(at + 8), offset = u32(at + 12);
        QImage img;
        if (offset + size > quint32(data.size())
            || !img.loadFromData(data.mid(int(offset), int(size)), "PNG")
            || side != sizes[i] || img.width() != side || img.height() != side)
            ok = fault(QStringLiteral("%1: entry %2 is broken").arg(path).arg(i));
    }
    return ok;
}

} // namespace

bool files(const QString &dir)
{
    bool ok = true;
    // Every picture drawn twice: as it is, and at twice its size ("@2x").
    for (int scale : {1, 2}) {
        const QString at = scale == 1 ? QString() : QStringLiteral("@2x");
        for (int i = 0; i < icons::kCount; ++i)
            ok &= picture(QStringLiteral("%1/icons/%2%3.png").arg(dir).arg(i, 2, 10, QLatin1Char('0')).arg(at),
                          16 * scale, 16 * scale, false);
        for (const QString &name : marks::names())
            ok &= picture(QStringLiteral("%1/marks/%2%3.png").arg(dir, name, at), 16 * scale, 16 * scale, false);
        for (const QString &name : banners::names())
            ok &= picture(QStringLiteral("%1/banners/%2%3.bmp").arg(dir, name, at), banners::kWidth * scale,
                          banners::kHeight * scale, true);
        ok &= picture(QStringLiteral("%1/emblem/EMBLEM%2.bmp").arg(dir, at), emblem::kWidth * scale,
                      emblem::kHeight * scale, true);
    }
    for (int size : appicon::sizes())
        ok &= picture(QStringLiteral("%1/app/icon-%2.png").arg(dir).arg(size), size, size, false);
    ok &= iconFile(dir + QStringLiteral("/app/kestrin-export.ico"));
    if (!QFile::exists(dir + QStringLiteral("/resources.qrc")))
        ok = fault(dir + QStringLiteral("/resources.qrc: missing"));
    return ok;
}

bool sheet(const QString &dir, const QString &out)
{
    QImage page(1230, 1330, QImage::Format_RGB32);
    page.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter p(&page);

    // icons ×4 on white, and 1:1 on silver and on white, with their numbers
    for (int i = 0; i < icons::kCount; ++i) {
        const QImage img(QStringLiteral("%1/icons/%2.png").arg(dir).arg(i, 2, 10, QLatin1Char('0')));
        const int x = 10 + (i % 10) * 120, y = 10 + (i / 10) * 100;
        p.fillRect(x, y, 66, 66, Qt::white);
        p.drawImage(QRect(x + 1, y + 1, 64, 64), img);
        p.drawImage(QPoint(x + 72, y), img);
        p.fillRect(x + 72, y + 20, 16, 16, Qt::white);
        p.drawImage(QPoint(x + 72, y + 20), img);
        p.setPen(Qt::black);
        p.drawText(x, y + 82, QString::number(i));
    }
    // the list's marks ×4 and 1:1 on white, right of the icons
    for (int i = 0; i < marks::names().size(); ++i) {
        const QImage img(QStringLiteral("%1/marks/%2.png").arg(dir, marks::names()[i]));
        const int mx = 10 + i * 120, my = 1250;
        p.fillRect(mx, my, 66, 66, Qt::white);
        p.drawImage(QRect(mx + 1, my + 1, 64, 64), img);
        p.drawImage(QPoint(mx + 72, my), img);
    }
    // the program icon at each size 1:1
    int x = 10;
    for (int size : appicon::sizes()) {
        p.drawImage(QPoint(x, 210), QImage(QStringLiteral("%1/app/icon-%2.png").arg(dir).arg(size)));
        x += size + 10;
    }
    // the banners 1:1 as the strip shows them, then ×2
    const QStringList names = banners::names();
    for (int i = 0; i < names.size(); ++i) {
        const QImage img(QStringLiteral("%1/banners/%2.bmp").arg(dir, names[i]));
        p.drawImage(QPoint(610 + (i % 4) * 152, 210 + (i / 4) * 72), img);
        p.drawImage(QRect(10 + (i % 4) * 302, 480 + (i / 4) * 142, 300, 140), img);
    }
    // the emblem 1:1 and ×2, the small program icons ×4
    const QImage em(dir + QStringLiteral("/emblem/EMBLEM.bmp"));
    p.drawImage(QPoint(10, 920), em);
    p.drawImage(QRect(255, 920, 470, 400), em);
    x = 740;
    for (int size : {16, 32, 48}) {
        p.drawImage(QRect(x, 920, size * 4, size * 4),
                    QImage(QStringLiteral("%1/app/icon-%2.png").arg(dir).arg(size)));
        x += size * 4 + 10;
    }
    p.end();
    return page.save(out);
}

} // namespace check
