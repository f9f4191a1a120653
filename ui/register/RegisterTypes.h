#pragma once
// The register's page as the preview, the printer and the PDF file share it:
// its lengths, and the fonts of its texts with their metrics on the device the
// pages are laid out for.
#include "core/register/RegisterTable.h"
#include "ui/register/TextFitting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

class QPaintDevice;

// Lengths in millimetres.
inline constexpr qreal kLeftMarginMm = 20;  // room to file the sheets
inline constexpr qreal kMarginMm = 10;
inline constexpr qreal kCellPaddingMm = 1;
inline constexpr qreal kBorderMm = 0.15;

// A font with its metrics on the device.
struct Type {
    QFont font;
    QFontMetricsF metrics;
    Type(const QFont& f, const QPaintDevice& device);
    qreal Width(const QString& text) const { return metrics.horizontalAdvance(text); }
    qreal Line() const { return metrics.lineSpacing(); }
    TextWidth Measure() const;
};

// Every type of the register, and the device's units per millimetre.
struct RegisterTypes {
    explicit RegisterTypes(const QPaintDevice& device);
    qreal mm;
    Type title, heading, table, tableBold, tableItalic, totals, totalsBold, foot, caption;

    qreal Mm(qreal millimetres) const { return millimetres * mm; }
    qreal Padding() const { return Mm(kCellPaddingMm); }
    // The table's type for a cell's paragraph.
    const Type& OfCell(CellType type) const;
};

// Lines of one type, as they stand in a cell or a block.
struct Paragraph {
    const Type* type;
    QStringList lines;
};

// The signature lines under the totals, each with its captions below it.
inline constexpr const char* kSigners[] = {"Руководитель", "Главный бухгалтер"};
inline constexpr qreal kSignaturesGapMm = 12;  // from the totals to the first signature line
inline constexpr qreal kAfterSignerMm = 4;     // below each signer's captions
// How tall the signatures are.
qreal SignaturesHeight(const RegisterTypes& types);
