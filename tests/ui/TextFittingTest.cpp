// The lines of a cell on the register's pages: broken at spaces, a long word
// between its letters, and cut with "…" after a whole word, never inside a
// number. Every character is one unit wide here, so the cases read plainly.
#include "ui/register/TextFitting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* text;
    qreal width;
    int maxLines;
    std::vector<const char*> lines;
};

std::vector<std::string> Fit(const FitCase& c) {
    const QStringList lines =
        FitLines(QString::fromUtf8(c.text), c.width, c.maxLines, [](const QString& s) { return qreal(s.size()); });
    std::vector<std::string> out;
    for (const QString& line : lines) out.push_back(line.toStdString());
    return out;
}

TEST(TextFitting, TableOfCases) {
    const FitCase cases[] = {
        {"Оплата по счету", 20, 3, {"Оплата по счету"}},
        {"Оплата   по счету 45", 10, 3, {"Оплата по", "счету 45"}},
        {"Оплата по счету 45 от 28.01.2026", 10, 4, {"Оплата по", "счету 45", "от", "28.01.2026"}},
        // Too many lines: the last ends in "…" after a whole word.
        {"Оплата по счету 45 от 28.01.2026", 10, 2, {"Оплата по", "счету 45…"}},
        {"аааа бббб вввв", 9, 1, {"аааа…"}},
        // Never inside a number: not "НДС 308…", not "сумма 1 5…".
        {"НДС 30833.33 руб", 8, 1, {"НДС…"}},
        {"сумма 1 500 000,00 руб", 14, 1, {"сумма…"}},
        {"сумма 1 500 000,00 руб", 14, 2, {"сумма", "1\u00A0500\u00A0000,00…"}},
        // The program's own amounts come with no-break spaces, and keep them on the page.
        {"Итого: 3 на сумму 8\u00A0345,67 руб.", 16, 3, {"Итого: 3 на", "сумму 8\u00A0345,67", "руб."}},
        {"в т.ч. 100 руб", 30, 1, {"в т.ч. 100 руб"}},
        // A word wider than a line is broken between letters, keeping its numbers whole.
        {"ДоговорА-17/2025", 10, 3, {"ДоговорА-", "17/2025"}},
        // A number wider than a line on its own is broken all the same: nothing of it is lost.
        {"40702810300000005678", 8, 5, {"40702810", "30000000", "5678"}},
        {"40702810300000005678", 8, 2, {"40702810", "3000000…"}},
        {"", 10, 3, {}},
        {"Оплата", 10, 0, {}},
    };
    for (const FitCase& c : cases) {
        std::vector<std::string> expected(c.lines.begin(), c.lines.end());
        EXPECT_EQ(Fit(c), expected) << c.text << " in " << c.width << " × " << c.maxLines;
    }
}

}  // namespace
