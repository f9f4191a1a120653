#include "banners.h"
#include "emblem.h"
#include "paint.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <vector>

namespace banners {
namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSansNarrow = QStringLiteral("DejaVu Sans Condensed");
const QString kSerif = QStringLiteral("DejaVu Serif");

const QString kPhone = QStringLiteral("(000) 555-01-23");
const QString kSite = QStringLiteral("kestrin-ortava.example");

// Smallest text we allow: bold 11 px keeps capitals about 8 px and is
// still read easily at 1:1.
constexpr int kMinPx = 11;

struct Line {
    QString text;
    int px;               // wanted size; shrunk to fit the width
    QColor colour;
    bool serif = false;
};

enum class Mark { None, EmblemLeft, EmblemRight };

struct Maker {
    QColor top, bottom;   // background gradient
    QColor frame;
    Mark mark;
    std::vector<Line> lines;
    QColor bar;           // a strip along the bottom with `barText`, if valid
    QString barText;
    QColor barInk;
};

QColor rgb(unsigned v)
{
    return QColor((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

// Picks the font for a line: the wanted family first, the condensed sans
// when the text would have to shrink below the smallest size.
QFont lineFont(const Line &l, int width)
{
    const QString family = l.serif ? kSerif : kSans;
    QFont f = paint::fitFont(family, true, l.text, width, l.px, kMinPx);
    if (QFontMetrics(f).horizontalAdvance(l.text) <= width)
        return f;
    return paint::fitFont(kSansNarrow, true, l.text, width, l.px, kMinPx);
}

void background(QPainter &p, const QColor &top, const QColor &bottom, const QColor &frame)
{
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, kWidth, kHeight), g);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
}

// Lines stacked and centred, horizontally and vertically, in `area`.
void stack(QPainter &p, const QRect &area, const std::vector<Line> &lines)
{
    std::vector<QFont> fonts;
    // Lines sit one pixel closer than the font's own spacing: the texts
    // are short and mostly without descenders.
    int total = 1;
    for (const Line &l : lines) {
        fonts.push_back(lineFont(l, area.width()));
        total += QFontMetrics(fonts.back()).height() - 1;
    }
    int y = area.top() + (area.height() - total) / 2;
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QFontMetrics fm(fonts[i]);
        p.setFont(fonts[i]);
        p.setPen(lines[i].colour);
        p.drawText(QRect(area.left(), y, area.width(), fm.height()), Qt::AlignCenter, lines[i].text);
        y += fm.height() - 1;
    }
}

QImage makerBanner(const Maker &m, int scale)
{
    QImage img = paint::filled(kWidth * scale, kHeight * scale, m.bottom);
    QPainter p(&img);
    p.scale(scale, scale);
    background(p, m.top, m.bottom, m.frame);

    QRect text(4, 2, kWidth - 8, kHeight - 4);
    if (m.bar.isValid()) {
        const QRect strip(1, kHeight - 17, kWidth - 2, 16);
        p.fillRect(strip, m.bar);
        p.setFont(lineFont({m.barText, 12, m.barInk}, strip.width() - 6));
        p.setPen(m.barInk);
        p.drawText(strip, Qt::AlignCenter, m.barText);
        text.setBottom(strip.top() - 1);
    }
    if (m.mark != Mark::None) {
        const int w = 46;
        const QRectF place(m.mark == Mark::EmblemLeft ? 3 : kWidth - 3 - w, text.top() + 2, w,
                           text.height() - 4);
        emblem::draw(p, place, false);
        if (m.mark == Mark::EmblemLeft)
            text.setLeft(int(place.right()) + 2);
        else
            text.setRight(int(place.left()) - 2);
    }
    stack(p, text, m.lines);
    return img;
}

const std::vector<Maker> &makers()
{
    const QColor white = Qt::white;
    static const std::vector<Maker> list = {
        // 1: the maker itself, navy
        {rgb(0x1f56b8), rgb(0x0b2a6b), rgb(0x061633), Mark::EmblemLeft,
         {{QStringLiteral("Кестрин-"), 16, white}, {QStringLiteral("Ортава"), 16, white},
          {QStringLiteral("для бухгалтера"), 12, rgb(0xc8dcff)}},
         rgb(0xffd040), kPhone, rgb(0x0b2a6b)},
        // 2: this converter, green
        {rgb(0x34a852), rgb(0x0f5a2a), rgb(0x06300f), Mark::None,
         {{QStringLiteral("Kestrin Export"), 19, white},
          {QStringLiteral("из 1С — в банк"), 13, rgb(0xfff4a0)},
          {QStringLiteral("за одну минуту"), 13, rgb(0xfff4a0)}},
         {}, {}, {}},
        // 3: accounting, maroon with gold
        {rgb(0xb02a34), rgb(0x5c0c16), rgb(0x30040a), Mark::EmblemRight,
         {{QStringLiteral("Бухгалтерия"), 15, rgb(0xffe080), true},
          {QStringLiteral("учет"), 13, white}, {QStringLiteral("без ошибок"), 13, white}},
         rgb(0x30040a), kPhone, rgb(0xffe080)},
        // 4: payroll, teal
        {rgb(0x22a09a), rgb(0x0b4f52), rgb(0x052a2c), Mark::None,
         {{QStringLiteral("Зарплата"), 18, white}, {QStringLiteral("и кадры"), 18, white},
          {QStringLiteral("расчет за один вечер"), 12, rgb(0xc8fff4)}},
         {}, {}, {}},
        // 5: warehouse, warm yellow with dark ink
        {rgb(0xffe070), rgb(0xffa020), rgb(0x7a4a00), Mark::EmblemLeft,
         {{QStringLiteral("Склад"), 22, rgb(0x4a2200), true},
          {QStringLiteral("остатки"), 12, rgb(0x5a2a00)},
          {QStringLiteral("под контролем"), 12, rgb(0x5a2a00)}},
         rgb(0x4a2200), kSite, rgb(0xffe070)},
        // 6: client-bank, purple
        {rgb(0x7444b8), rgb(0x301462), rgb(0x180830), Mark::None,
         {{QStringLiteral("«Банк-клиент»"), 18, white},
          {QStringLiteral("платежки"), 13, rgb(0xffd0ff)},
          {QStringLiteral("без очереди"), 13, rgb(0xffd0ff)}},
         rgb(0xffd0ff), kPhone, rgb(0x301462)},
        // 7: 1С support, graphite with yellow
        {rgb(0x4e5660), rgb(0x1e2228), rgb(0x000000), Mark::None,
         {{QStringLiteral("Сопровождение 1С"), 16, rgb(0xffd400)},
          {QStringLiteral("обновления"), 13, white},
          {QStringLiteral("и консультации"), 13, white}},
         rgb(0xffd400), kPhone, rgb(0x1e2228)},
        // 8: the web site, white and blue
        {rgb(0xffffff), rgb(0xcfe2ff), rgb(0x1f56b8), Mark::EmblemLeft,
         {{QStringLiteral("Наш сайт:"), 14, rgb(0x0b2a6b)},
          {QStringLiteral("новости,"), 12, rgb(0x1f56b8)},
          {QStringLiteral("программы"), 12, rgb(0x1f56b8)}},
         rgb(0x1f56b8), kSite, white},
        // 9: the telephone, red
        {rgb(0xf04a24), rgb(0xa80c10), rgb(0x500000), Mark::None,
         {{QStringLiteral("Звоните!"), 20, white},
          {kPhone, 15, rgb(0xfff070)},
          {QStringLiteral("поможем с 1С"), 12, white}},
         {}, {}, {}},
        // 10: the brand, silver steel
        {rgb(0xf2f2f2), rgb(0xa4a8ae), rgb(0x40444a), Mark::EmblemRight,
         {{QStringLiteral("Кестрин-Zize"), 15, rgb(0x0b2a6b), true},
          {QStringLiteral("программы"), 12, rgb(0x202428)},
          {QStringLiteral("для бизнеса"), 12, rgb(0x202428)}},
         rgb(0x0b2a6b), QStringLiteral("ООО «КЕСТРИН-ОРТАВА»"), white},
    };
    return list;
}

// The bank's logo: a gold ring around a dark teal disc with a white "Т"
// standing on two gold waves.
void bankLogo(QPainter &p, const QPointF &c, double r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient ring(c.x(), c.y() - r, c.x(), c.y() + r);
    ring.setColorAt(0, rgb(0xffe27a));
    ring.setColorAt(1, rgb(0xb07a10));
    p.setPen(QPen(rgb(0x4a3200), 1.0));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);
    p.setBrush(rgb(0x00584a));
    p.drawEllipse(c, r * 0.8, r * 0.8);

    const double s = r / 20.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(c.x() - 9 * s, c.y() - 11 * s, 18 * s, 5 * s));   // bar of the Т
    p.drawRect(QRectF(c.x() - 2.5 * s, c.y() - 11 * s, 5 * s, 15 * s));  // stem
    p.setPen(QPen(rgb(0xffd24a), 2.0 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const double y = c.y() + (7 + 4 * i) * s;
        QPainterPath wave;
        wave.moveTo(c.x() - 11 * s, y);
        wave.cubicTo(c.x() - 5 * s, y - 3 * s, c.x() - 1 * s, y + 3 * s, c.x() + 4 * s, y);
        wave.cubicTo(c.x() + 7 * s, y - 2 * s, c.x() + 9 * s, y - 1 * s, c.x() + 11 * s, y);
        p.drawPath(wave);
    }
    p.restore();
}

const QString kBankName = QStringLiteral("«Талва»");

QImage bank01(int scale)
{
    QImage img = paint::filled(kWidth * scale, kHeight * scale, rgb(0x00584a));
    QPainter p(&img);
    p.scale(scale, scale);
    background(p, rgb(0x0a8a72), rgb(0x003c32), rgb(0x001e18));
    bankLogo(p, QPointF(34, 35), 27);
    stack(p, QRect(64, 4, kWidth - 68, kHeight - 8),
          {{QStringLiteral("АКБ"), 15, rgb(0xffd24a)},
           {kBankName, 19, Qt::white, true},
           {QStringLiteral("банк"), 12, rgb(0xc8f0e4)}});
    return img;
}

QImage bank02(int scale)
{
    QImage img = paint::filled(kWidth * scale, kHeight * scale, rgb(0xf6f0e0));
    QPainter p(&img);
    p.scale(scale, scale);
    background(p, rgb(0xfffcf2), rgb(0xeae0c4), rgb(0x00584a));
    p.fillRect(QRect(1, 1, kWidth - 2, 20), rgb(0x00584a));
    p.fillRect(QRect(1, 21, kWidth - 2, 2), rgb(0xd8a820));
    bankLogo(p, QPointF(13, 11), 8.5);
    stack(p, QRect(24, 1, kWidth - 28, 20), {{QStringLiteral("АКБ «Талва»"), 15, Qt::white}});
    stack(p, QRect(4, 24, kWidth - 8, kHeight - 26),
          {{QStringLiteral("«Банк-клиент»"), 17, rgb(0x00584a)},
           {QStringLiteral("надежно и быстро"), 13, rgb(0x7a5200)}});
    return img;
}

} // namespace

QStringList names()
{
    QStringList list;
    for (int i = 1; i <= 10; ++i)
        list << QStringLiteral("KESTRIN%1").arg(i);
    list << QStringLiteral("RAVOROZA01") << QStringLiteral("RAVOROZA02");
    return list;
}

QImage banner(const QString &name, int scale)
{
    if (name == QLatin1String("RAVOROZA01"))
        return bank01(scale);
    if (name == QLatin1String("RAVOROZA02"))
        return bank02(scale);
    const int n = names().indexOf(name);
    if (n < 0 || n >= int(makers().size()))
        return {};
    return makerBanner(makers()[n], scale);
}

} // namespace banners
