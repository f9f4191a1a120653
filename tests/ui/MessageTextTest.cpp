// Long paths in message boxes: cut in the middle to fit the screen, the rest
// of the text as it was.
#include "core/base/Cp1251.h"
#include "ui/base/MessageText.h"
#include "ui/base/Seams.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A path as long as the settings keep one: 2047 characters.
QString LongPath() {
    QString path = QStringLiteral("/home/buh");
    while (path.size() < 2047 - 16) path += QStringLiteral("/folder");
    return path.left(2047 - 16) + QStringLiteral("/export/bank.txt");
}

TEST(MessageText, ALongPathIsCutInTheMiddleAndTheRestStays) {
    const QFontMetrics metrics{QFont()};
    const int limit = 300;
    const QString head = QString::fromUtf8("При формировании файла возникли ошибки. Экспорт не закончен...\nDisk full: ");
    const QString fitted = ElideUnbreakableRuns(head + LongPath() + QStringLiteral("\nnext line"), metrics, limit);

    ASSERT_TRUE(fitted.startsWith(head));
    ASSERT_TRUE(fitted.endsWith(QStringLiteral("\nnext line")));
    const QString path = fitted.mid(head.size(), fitted.size() - head.size() - 10);
    EXPECT_LE(metrics.horizontalAdvance(path), limit);
    EXPECT_TRUE(path.startsWith(QStringLiteral("/home/")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("bank.txt")));
    EXPECT_TRUE(path.contains(QChar(0x2026)));

    const QString shortText = head + QStringLiteral("/home/buh/export/bank.txt");
    EXPECT_EQ(ElideUnbreakableRuns(shortText, metrics, limit), shortText);
}

struct ShownBox {
    QString text;
    QRect frame;
    QRect screen;
};

// Shows the message through the real seam and closes the box once it is up.
ShownBox ShowThroughTheRealBox(const QString& text) {
    UseRealSeams();
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = {box->text(), box->frameGeometry(), box->screen()->availableGeometry()};
        box->accept();
    });
    ShowMessage(text.toStdString());
    return shown;
}

// Qt wraps a run without spaces anywhere, so a long path would stand as a
// column of some forty lines, taller than many screens; cut, it fits a line.
TEST(MessageText, TheRealMessageBoxShowsALongPathOnOneLine) {
    const ShownBox shortPath = ShowThroughTheRealBox(QStringLiteral("Cannot open file /home/buh/export/bank.txt"));
    const ShownBox longPath = ShowThroughTheRealBox(QStringLiteral("Cannot open file ") + LongPath());
    EXPECT_TRUE(longPath.text.startsWith(QStringLiteral("Cannot open file /home/buh/")));
    EXPECT_TRUE(longPath.text.endsWith(QStringLiteral("/export/bank.txt")));
    EXPECT_TRUE(longPath.text.contains(QChar(0x2026)));
    ASSERT_GT(shortPath.frame.height(), 0);
    // The cut path may take a line of its own, no more.
    EXPECT_LT(longPath.frame.height(), 2 * shortPath.frame.height());
    EXPECT_LE(longPath.frame.width(), longPath.screen.width());
}

}  // namespace
