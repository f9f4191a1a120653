#include "ui/register/RegisterColumnPlan.h"

#include "ui/base/TextCodec.h"

#include <algorithm>
#include <vector>

namespace {

// How wide the column is wanted, with its padding: as its caption's longest
// word, and as its rows want (WantedRowWidth). A note is measured in bold, the
// type of the gravest, whatever its own.
qreal WantedWidth(const RegisterColumn& column, const PaymentRegister& reg, const RegisterTypes& types) {
    qreal caption = 0;
    for (const QString& word : QString::fromUtf8(column.caption).split(QLatin1Char(' ')))
        caption = std::max(caption, types.tableBold.Width(word));
    std::vector<double> widths;
    widths.reserve(reg.rows.size());
    for (const RegisterRow& row : reg.rows) {
        qreal width = 0;
        for (const CellParagraph& paragraph : CellParagraphs(column, row)) {
            const Type& type = IsNotesColumn(column) ? types.tableBold : types.OfCell(paragraph.type);
            width = std::max(width, type.Width(FromCp1251(paragraph.text)));
        }
        widths.push_back(width);
    }
    // A hair more, so that the widest value measured again fits whatever the rounding.
    return std::max(caption, static_cast<qreal>(WantedRowWidth(column, std::move(widths)))) + 2 * types.Padding() +
           types.Mm(0.2);
}

}  // namespace

ColumnWidths PlanRegisterColumns(const PaymentRegister& reg, const RegisterTypes& types, qreal width) {
    std::vector<double> wanted;
    for (const RegisterColumn& column : kRegisterColumns) wanted.push_back(WantedWidth(column, reg, types));
    return PlanColumnWidths(wanted, width, types.mm);
}
