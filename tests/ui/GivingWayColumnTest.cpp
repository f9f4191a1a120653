// The column whose widgets give way in their order: what gives way first
// gives all it can before anything that keeps its room shrinks, a widget that
// hides does so whole and comes back when there is room, and the column's
// minimum leaves out what can hide.
#include "ui/base/GivingWayColumn.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Way = GivingWayColumn::Way;

// A widget that asks for a height and can shrink to a smaller one.
class Asking : public QWidget {
public:
    Asking(int asked, int least) : asked_(asked) {
        setMinimumHeight(least);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {100, asked_}; }

private:
    int asked_;
};

// The banner strip, the header strips, the buttons, the list: as the main window's columns have them.
struct Column {
    QWidget window;
    GivingWayColumn* column = new GivingWayColumn(&window);
    QWidget* banners = new Asking(74, 74);
    QWidget* header = new Asking(240, 50);
    QWidget* buttons = new Asking(64, 64);
    QWidget* list = new Asking(180, 70);
    Column() {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->AddWidget(header, Way::Shrinks);
        column->AddWidget(buttons);
        column->AddWidget(list, Way::KeepsRoom, 1);
        column->AddWidget(banners, Way::Hides);
        window.show();
    }
    // Heights of the header, the list and the banners, the banners 0 when hidden.
    std::vector<int> At(int height) {
        window.resize(200, height);
        QCoreApplication::processEvents();
        return {header->height(), list->height(), banners->isVisible() ? banners->height() : 0};
    }
};

TEST(GivingWayColumn, WhatGivesWayGivesAllItCanBeforeTheListShrinks) {
    Column c;
    struct Case {
        int height;
        std::vector<int> header_list_banners;
    };
    const Case cases[] = {
        {700, {240, 322, 74}},  // taller than asked: the list takes the rest
        {558, {240, 180, 74}},  // all as asked
        {557, {240, 253, 0}},   // a pixel short: the banners hide whole, the rest to the list
        {484, {240, 180, 0}},
        {400, {156, 180, 0}},   // then the header shrinks, the list keeps its room
        {294, {50, 180, 0}},
        {250, {50, 136, 0}},    // the header at its least: now the list gives
        {184, {50, 70, 0}},     // the column's minimum
    };
    for (const Case& test : cases) EXPECT_EQ(c.At(test.height), test.header_list_banners) << test.height;
    // Room again: the banners come back.
    EXPECT_EQ(c.At(558), (std::vector<int>{240, 180, 74}));
}

TEST(GivingWayColumn, ItsMinimumLeavesOutWhatCanHideAndItsHintIsWhatAllAskFor) {
    Column c;
    EXPECT_EQ(c.column->minimumSize().height(), 50 + 64 + 70);
    EXPECT_EQ(c.column->sizeHint().height(), 240 + 64 + 180 + 74);
    EXPECT_EQ(c.window.minimumSizeHint().height(), 50 + 64 + 70);
    // A widget the program hides itself takes no part, and comes back as it is shown.
    c.buttons->hide();
    EXPECT_EQ(c.column->minimumSize().height(), 50 + 70);
    EXPECT_EQ(c.At(400), (std::vector<int>{220, 180, 0}));
    c.buttons->show();
    EXPECT_EQ(c.At(400), (std::vector<int>{156, 180, 0}));
}

TEST(GivingWayColumn, AWrappedTextIsAsTallAsItsWidthMakesIt) {
    QWidget window;
    auto* column = new GivingWayColumn(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = new QLabel(QString::fromStdString(std::string(40, 'x') + " " + std::string(40, 'y') + " " +
                                                   std::string(40, 'z')));
    text->setWordWrap(true);
    auto* list = new Asking(180, 70);
    column->AddWidget(text);
    column->AddWidget(list, Way::KeepsRoom, 1);
    window.show();
    for (int width : {2000, 300}) {
        window.resize(width, 400);
        QCoreApplication::processEvents();
        EXPECT_EQ(text->height(), text->heightForWidth(width)) << width;
        EXPECT_EQ(list->y(), text->height()) << width;
        EXPECT_EQ(list->height(), 400 - text->height()) << width;
    }
}

}  // namespace
