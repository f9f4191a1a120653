/*
 * Turns the column descriptions of kRegisterColumns into cell paragraphs and column widths. The
 * texts are measured by the caller, whose row widths go through WantedRowWidth column by column;
 * the results then go to PlanColumnWidths in the order of the table. Nothing is kept between
 * calls, and lengths stay in the caller's unit, unitsPerMm converting the table's millimetres.
 */
#include "core/register/RegisterTable.h"

#include "core/base/Cp1251.h"

#include <algorithm>

namespace {

CellType TypeOf(RowNote::Kind kind) {
    switch (kind) {
        case RowNote::Kind::Error:
        case RowNote::Kind::SentBefore: return CellType::Bold;  // what could cost the most
        case RowNote::Kind::Remark: return CellType::Italic;
        case RowNote::Kind::Warning: break;
    }
    return CellType::Regular;
}

}  // namespace

std::vector<CellParagraph> CellParagraphs(const RegisterColumn& column, const RegisterRow& row) {
    std::vector<CellParagraph> paragraphs;
    // The notes column has to be dealt with first and return here: its member is nullptr, and
    // reading the row through it below would be undefined.
    if (IsNotesColumn(column)) {
        if (row.notes.empty()) paragraphs.push_back({Win1251("—"), CellType::Regular, 1});
        for (const RowNote& note : row.notes) paragraphs.push_back({note.text, TypeOf(note.kind), kAllLines});
        return paragraphs;
    }
    paragraphs.push_back({row.*column.member, CellType::Regular, column.lines});
    // When the number below is empty its label goes too, so that no lone "БИК " is shown.
    if (column.below && !(row.*column.below).empty())
        paragraphs.push_back({Win1251(column.belowLabel) + row.*column.below, CellType::Regular, kValueLines});
    return paragraphs;
}

double WantedRowWidth(const RegisterColumn& column, std::vector<double> rowWidths) {
    if (rowWidths.empty()) return 0;
    // Up to ten rows this is still the widest; of 20 rows it is index 18, so one wider text is
    // passed over.
    const std::size_t at =
        column.width == ColumnWidth::Shared ? rowWidths.size() * 9 / 10 : rowWidths.size() - 1;
    std::nth_element(rowWidths.begin(), rowWidths.begin() + static_cast<std::ptrdiff_t>(at), rowWidths.end());
    return rowWidths[at];
}

ColumnWidths PlanColumnWidths(const std::vector<double>& wanted, double area, double unitsPerMm) {
    const auto mm = [unitsPerMm](double millimetres) { return millimetres * unitsPerMm; };
    ColumnWidths planned;
    std::vector<double>& widths = planned.widths;
    widths.assign(kRegisterColumnCount, 0);
    std::vector<double> wants(kRegisterColumnCount, 0);
    double widest = 0, minimums = 0;
    for (std::size_t c = 0; c < kRegisterColumnCount; ++c) {
        const RegisterColumn& column = kRegisterColumns[c];
        wants[c] = std::max(c < wanted.size() ? wanted[c] : 0.0, mm(column.minimumMm));
        if (column.width == ColumnWidth::Shared) {
            widths[c] = mm(column.minimumMm);
            minimums += widths[c];
        } else {
            widths[c] = std::min(wants[c], mm(column.limitOrWeight));
            widest += widths[c];
        }
    }
    const double left = area - widest;
    planned.fits = left >= minimums;
    if (!planned.fits) {
        // Dividing by the sum of both groups brings the whole table to area: 258 mm wanted in 129
        // mm halves every column.
        for (double& w : widths) w *= area / (widest + minimums);
        return planned;
    }
    const auto shared = [](std::size_t c) { return kRegisterColumns[c].width == ColumnWidth::Shared; };
    double spare = left - minimums;
    // A capped round either uses up the spare room or fills a column to what it wants, so the
    // rounds come to an end. With 50 mm spare and all four Shared columns short, the payee's
    // weight of 22 in 100 earns 11 mm; if it wants only 4 more, the other 7 go round again.
    for (bool capped = true; spare > mm(0.1);) {
        double weights = 0;
        for (std::size_t c = 0; c < kRegisterColumnCount; ++c)
            if (shared(c) && (!capped || widths[c] < wants[c])) weights += kRegisterColumns[c].limitOrWeight;
        if (weights == 0) {
            // Every Shared column has what it wants: the rest goes to them all, by their weights.
            if (!capped) break;
            capped = false;
            continue;
        }
        double given = 0;
        for (std::size_t c = 0; c < kRegisterColumnCount; ++c) {
            if (!shared(c) || (capped && widths[c] >= wants[c])) continue;
            double share = spare * kRegisterColumns[c].limitOrWeight / weights;
            if (capped) share = std::min(share, wants[c] - widths[c]);
            widths[c] += share;
            given += share;
        }
        spare -= given;
    }
    return planned;
}
