// The menus' own look draws shortcuts in a column of their own at the right,
// as in the viewer's right-click menu, never straight after the caption.
#include "ui/base/MenuLookStyle.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Runs of columns holding dark (text) pixels within one item of the menu,
// as [first, last] pairs: a caption and, where there is one, its shortcut.
std::vector<std::pair<int, int>> TextRuns(const QImage& image, const QRect& item, int gap) {
    std::vector<std::pair<int, int>> runs;
    for (int x = item.left() + MenuLookStyle::kIconColumn; x <= item.right(); ++x) {
        bool dark = false;
        for (int y = item.top(); y <= item.bottom() && !dark; ++y) dark = qGray(image.pixel(x, y)) < 110;
        if (!dark) continue;
        if (runs.empty() || x - runs.back().second > gap)
            runs.push_back({x, x});
        else
            runs.back().second = x;
    }
    return runs;
}

TEST(MenuLook, ShortcutsStandInOneColumnRightOfTheWidestCaption) {
    MenuLookStyle style;
    QMenu menu;
    menu.setStyle(&style);
    QAction* copy = menu.addAction(QStringLiteral("Копировать"));
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* all = menu.addAction(QStringLiteral("Выделить всё"));
    all->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    copy->setShortcutVisibleInContextMenu(true);
    all->setShortcutVisibleInContextMenu(true);
    QAction* wide = menu.addAction(QStringLiteral("Пункт с длинным названием без сочетания"));
    menu.resize(menu.sizeHint());
    const QImage image = menu.grab().toImage();

    // Words of a caption are a space apart; a shortcut stands further off.
    const int wordGap = menu.fontMetrics().horizontalAdvance(QLatin1Char(' ')) + 2;
    const auto copyRuns = TextRuns(image, menu.actionGeometry(copy), wordGap * 3);
    const auto allRuns = TextRuns(image, menu.actionGeometry(all), wordGap * 3);
    const auto wideRuns = TextRuns(image, menu.actionGeometry(wide), wordGap * 3);
    ASSERT_EQ(copyRuns.size(), 2u);
    ASSERT_EQ(allRuns.size(), 2u);
    ASSERT_EQ(wideRuns.size(), 1u);
    const int copyShortcut = copyRuns.back().first, allShortcut = allRuns.back().first;
    EXPECT_LE(std::abs(copyShortcut - allShortcut), 2) << "one column for both shortcuts";
    EXPECT_GT(copyShortcut, wideRuns.front().second + MenuLookStyle::kShortcutGap / 2) << "right of every caption";
    EXPECT_LT(std::max(copyRuns.back().second, allRuns.back().second), menu.width() - 4) << "inside the menu";
}

}  // namespace
