#include "ico.h"

#include <QBuffer>
#include <QFile>

namespace ico {
namespace {

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

} // namespace

// Layout: a 6-byte header (reserved 0, type 1 = icon, count), one 16-byte
// directory entry per picture (width and height, 0 meaning 256; colour
// count 0; planes 1; 32 bits per pixel; data size; data offset), then the
// PNG data of each picture in the same order.
bool write(const QString &path, const QList<QImage> &pictures)
{
    QList<QByteArray> pngs;
    for (const QImage &img : pictures) {
        if (img.width() != img.height() || img.width() < 1 || img.width() > 256)
            return false;
        QByteArray data;
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        if (!img.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG"))
            return false;
        pngs.push_back(data);
    }

    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const int side = pictures[i].width();
        out.append(char(side == 256 ? 0 : side));
        out.append(char(side == 256 ? 0 : side));
        out.append(char(0));
        out.append(char(0));
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(pngs[i].size()));
        put32(out, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(out) == out.size();
}

} // namespace ico
