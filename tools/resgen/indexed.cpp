#include "indexed.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace indexed {
namespace {

constexpr int kExact = 96;   // entries reserved for the most frequent colours
constexpr int kTotal = 256;

struct Entry {
    QRgb rgb;
    int count;
};

int channel(QRgb c, int ch)
{
    return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
}

// One median-cut box: a range [begin, end) of the shared entry vector.
struct Box {
    int begin, end;
    int widestChannel(const std::vector<Entry> &e, int *span) const
    {
        int best = 0;
        *span = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (int i = begin; i < end; ++i) {
                lo = std::min(lo, channel(e[i].rgb, ch));
                hi = std::max(hi, channel(e[i].rgb, ch));
            }
            if (hi - lo > *span) {
                *span = hi - lo;
                best = ch;
            }
        }
        return best;
    }
};

QRgb average(const std::vector<Entry> &e, const Box &b)
{
    qint64 r = 0, g = 0, bl = 0, n = 0;
    for (int i = b.begin; i < b.end; ++i) {
        r += qint64(qRed(e[i].rgb)) * e[i].count;
        g += qint64(qGreen(e[i].rgb)) * e[i].count;
        bl += qint64(qBlue(e[i].rgb)) * e[i].count;
        n += e[i].count;
    }
    return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n));
}

std::vector<QRgb> medianCut(std::vector<Entry> rest, int boxes)
{
    std::vector<QRgb> out;
    if (rest.empty() || boxes <= 0)
        return out;
    std::vector<Box> list{{0, int(rest.size())}};
    while (int(list.size()) < boxes) {
        // Split the box with the widest colour span that still has two colours.
        int pick = -1, pickSpan = 0, pickCh = 0;
        for (int i = 0; i < int(list.size()); ++i) {
            if (list[i].end - list[i].begin < 2)
                continue;
            int span = 0;
            const int ch = list[i].widestChannel(rest, &span);
            if (span > pickSpan) {
                pick = i;
                pickSpan = span;
                pickCh = ch;
            }
        }
        if (pick < 0)
            break;
        Box b = list[pick];
        std::sort(rest.begin() + b.begin, rest.begin() + b.end,
                  [pickCh](const Entry &x, const Entry &y) {
                      const int cx = channel(x.rgb, pickCh), cy = channel(y.rgb, pickCh);
                      return cx != cy ? cx < cy : x.rgb < y.rgb;
                  });
        qint64 total = 0;
        for (int i = b.begin; i < b.end; ++i)
            total += rest[i].count;
        qint64 acc = 0;
        int mid = b.begin + 1;
        for (int i = b.begin; i < b.end - 1; ++i) {
            acc += rest[i].count;
            mid = i + 1;
            if (acc * 2 >= total)
                break;
        }
        list[pick] = {b.begin, mid};
        list.push_back({mid, b.end});
    }
    for (const Box &b : list)
        out.push_back(average(rest, b));
    return out;
}

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

QImage toIndexed8(const QImage &picture)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    std::vector<Entry> all;
    all.reserve(histogram.size());
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        all.push_back({it.key(), it.value()});
    // Most frequent first; ties by value so the order never depends on hashing.
    std::sort(all.begin(), all.end(), [](const Entry &a, const Entry &b) {
        return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
    });

    QVector<QRgb> table;
    if (int(all.size()) <= kTotal) {
        for (const Entry &e : all)
            table.push_back(e.rgb);
    } else {
        for (int i = 0; i < kExact; ++i)
            table.push_back(all[i].rgb);
        std::vector<Entry> rest(all.begin() + kExact, all.end());
        for (QRgb c : medianCut(rest, kTotal - kExact))
            table.push_back(c);
    }
    const int used = table.size();
    while (table.size() < kTotal)
        table.push_back(qRgb(0, 0, 0));

    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto it = nearest.constFind(c);
            if (it == nearest.cend()) {
                int best = 0, bestD = INT_MAX;
                for (int i = 0; i < used; ++i) {
                    const int d = distance(c, table[i]);
                    if (d < bestD) {
                        bestD = d;
                        best = i;
                    }
                }
                it = nearest.insert(c, uchar(best));
            }
            dst[x] = it.value();
        }
    }
    return out;
}

// Written by hand rather than through Qt's BMP writer, which leaves the
// padding at the end of each row undefined; here it is always zero, so the
// same picture always gives the same bytes. Layout: 14-byte file header,
// 40-byte info header, 256 palette entries (blue, green, red, 0), then the
// rows bottom-up, each padded to a multiple of 4 bytes.
bool saveBmp(const QImage &picture, const QString &path)
{
    if (picture.format() != QImage::Format_Indexed8 || picture.colorCount() != kTotal)
        return false;
    const int w = picture.width(), h = picture.height();
    const quint32 stride = quint32((w + 3) & ~3);
    const quint32 offset = 14 + 40 + 4 * kTotal;
    const quint32 size = offset + stride * quint32(h);

    QByteArray out;
    auto put16 = [&](quint16 v) { out.append(char(v & 0xff)); out.append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    out.append("BM", 2);
    put32(size);
    put32(0);
    put32(offset);
    put32(40);
    put32(quint32(w));
    put32(quint32(h));
    put16(1);             // planes
    put16(8);             // bits per pixel
    put32(0);             // no compression
    put32(stride * quint32(h));
    put32(3780);          // 96 dpi, in pixels per metre
    put32(3780);
    put32(kTotal);
    put32(kTotal);
    for (QRgb c : picture.colorTable()) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = h - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char *>(picture.constScanLine(y)), w);
        out.append(QByteArray(int(stride) - w, '\0'));
    }

    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

} // namespace indexed
