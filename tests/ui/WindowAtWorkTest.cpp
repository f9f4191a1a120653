// A window at work and its first activation, on their own: work nests, the
// commands wait and the status text comes back; the activation runs once
// and ends once, when a step is left without handing the rest on.
#include "ui/mainwindow/FirstActivation.h"
#include "ui/mainwindow/WindowAtWork.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

bool WaitCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(WindowAtWork, NestedWorkEndsWithTheOutermostAndGivesTheWindowBack) {
    QLabel status(QStringLiteral("advice"));
    QPushButton button;
    QAction action(nullptr);
    WindowAtWork work(&status);
    work.AddCommands({&button}, {&action});
    {
        const WindowAtWork::Scope loading(work, "Loading");
        EXPECT_TRUE(work.Working());
        EXPECT_EQ(status.text(), QStringLiteral("Loading"));
        EXPECT_FALSE(button.isEnabled());
        EXPECT_FALSE(action.isEnabled());
        EXPECT_TRUE(WaitCursor());
        {
            const WindowAtWork::Scope inner(work, std::string());  // keeps the text
            EXPECT_EQ(status.text(), QStringLiteral("Loading"));
        }
        EXPECT_FALSE(button.isEnabled());
        work.Show("Step 2");
        EXPECT_EQ(status.text(), QStringLiteral("Step 2"));
    }
    EXPECT_FALSE(work.Working());
    EXPECT_EQ(status.text(), QStringLiteral("advice"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(action.isEnabled());
    EXPECT_FALSE(WaitCursor());

    // Work begun in one handler and ended in another; an end too many changes nothing.
    work.Begin("Export");
    { const WindowAtWork::Scope ending = WindowAtWork::Scope::Ending(work); }
    work.End();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(WaitCursor());
}

TEST(FirstActivation, RunsOnceAndEndsOnceWhereverAStepIsLeft) {
    int ended = 0;
    FirstActivation activation([&ended] { ++ended; });
    EXPECT_TRUE(activation.Queue());
    EXPECT_FALSE(activation.Queue());
    ASSERT_TRUE(activation.Begin());
    EXPECT_FALSE(activation.Begin());
    {
        FirstActivation::Step step(activation);
        step.HandOn();  // the load waits for the first paint
    }
    EXPECT_FALSE(activation.Ended());
    EXPECT_EQ(ended, 0);
    try {
        FirstActivation::Step step(activation);
        throw std::runtime_error("the load failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(activation.Ended());
    { FirstActivation::Step another(activation); }
    EXPECT_EQ(ended, 1);
}

}  // namespace
