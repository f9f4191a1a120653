#include "ui/base/MessageText.h"

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

QString ElideUnbreakableRuns(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QString fitted;
    fitted.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        const bool space = text[pos].isSpace();
        while (end < text.size() && text[end].isSpace() == space) ++end;
        const QString run = text.mid(pos, end - pos);
        if (!space && metrics.horizontalAdvance(run) > maxWidth)
            fitted += metrics.elidedText(run, Qt::ElideMiddle, maxWidth);
        else
            fitted += run;
        pos = end;
    }
    return fitted;
}

int MessageLineWidthLimit(const QScreen* screen) {
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // A message box grows up to its screen's width less 480 pixels, and never
    // past 1000, before it lets a line run wider.
    return std::max(200, std::min(screenWidth - 480, 1000));
}
