#include "ui/register/RegisterTypes.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <iterator>

namespace {

// Type sizes in points.
constexpr qreal kTitlePt = 12, kHeadingPt = 8.5, kTablePt = 7.5, kTotalsPt = 9, kFootPt = 7, kCaptionPt = 6.5;

QString FontFamily() {
    // A font with Cyrillic letters that the PDF can carry as text: Windows
    // has Arial, Debian DejaVu Sans.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* wanted : {"Arial", "Liberation Sans", "DejaVu Sans"})
            if (installed.contains(QLatin1String(wanted))) return QString::fromLatin1(wanted);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont FontOf(qreal points, bool bold = false, bool italic = false) {
    QFont font(FontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);  // widths measured are the widths painted
    // Nor are letters joined into ligatures: a PDF reader would find "ﬀ" where
    // the text has "ff", and a search for the name or path would fail.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

Type::Type(const QFont& f, const QPaintDevice& device) : font(f), metrics(f, const_cast<QPaintDevice*>(&device)) {}

TextWidth Type::Measure() const {
    return [this](const QString& text) { return metrics.horizontalAdvance(text); };
}

RegisterTypes::RegisterTypes(const QPaintDevice& device)
    : mm(device.logicalDpiY() / 25.4),
      title(FontOf(kTitlePt, true), device),
      heading(FontOf(kHeadingPt), device),
      table(FontOf(kTablePt), device),
      tableBold(FontOf(kTablePt, true), device),
      tableItalic(FontOf(kTablePt, false, true), device),
      totals(FontOf(kTotalsPt), device),
      totalsBold(FontOf(kTotalsPt, true), device),
      foot(FontOf(kFootPt), device),
      caption(FontOf(kCaptionPt), device) {}

const Type& RegisterTypes::OfCell(CellType type) const {
    switch (type) {
        case CellType::Bold: return tableBold;
        case CellType::Italic: return tableItalic;
        case CellType::Regular: break;
    }
    return table;
}

qreal SignaturesHeight(const RegisterTypes& types) {
    constexpr auto signers = static_cast<qreal>(std::size(kSigners));
    return types.Mm(kSignaturesGapMm) + signers * (types.totals.Line() + types.caption.Line()) +
           types.Mm(signers * kAfterSignerMm);
}
