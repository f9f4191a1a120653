// The menus' own look draws shortcuts in a column of their own at the right,
// as in the viewer's right-click menu, never straight after the caption, and
// underlines each caption's accelerator letter.
#include "ui/base/MenuLookStyle.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <set>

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

// The rows in which two pictures of the same size differ.
std::set<int> RowsThatDiffer(const QImage& a, const QImage& b) {
    std::set<int> rows;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) rows.insert(y);
    return rows;
}

TEST(MenuLook, TheAcceleratorLetterIsUnderlinedAndItsMarkIsNotDrawn) {
    MenuLookStyle style;
    auto menuPicture = [&](const QString& caption) {
        QMenu menu;
        menu.setStyle(&style);
        menu.addAction(caption);
        menu.resize(menu.sizeHint());
        return menu.grab().toImage();
    };
    auto barPicture = [&](const QString& caption) {
        QMenuBar bar;
        bar.setStyle(&style);
        bar.addMenu(caption);
        bar.resize(bar.sizeHint());
        return bar.grab().toImage();
    };
    const std::pair<QImage, QImage> pictures[] = {
        {menuPicture(QStringLiteral("&Выход")), menuPicture(QStringLiteral("Выход"))},
        {barPicture(QStringLiteral("&Файл")), barPicture(QStringLiteral("Файл"))}};
    for (const auto& [marked, plain] : pictures) {
        ASSERT_EQ(marked.size(), plain.size()) << "the mark takes no room";
        const std::set<int> rows = RowsThatDiffer(marked, plain);
        // Only a line under the text: the caption itself is drawn alike.
        EXPECT_GE(rows.size(), 1u);
        EXPECT_LE(rows.size(), 2u);
    }
}

}  // namespace
