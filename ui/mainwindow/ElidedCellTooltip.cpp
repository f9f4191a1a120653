#include "ui/mainwindow/ElidedCellTooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

bool ElidedCellTooltip::IsElided(const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QWidget* view) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (cell.text.isEmpty()) return false;
    const QStyle* style = view ? view->style() : QApplication::style();
    // The style draws the text inside the text rectangle, less a margin on each side.
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return cell.fontMetrics.horizontalAdvance(cell.text) > room.width() - 2 * margin;
}

namespace {

// The text broken into lines of at most maxWidth pixels, at its spaces, so that
// a long value reads as a short paragraph instead of running off the screen.
QString WrappedAt(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QString wrapped = text;
    qsizetype lineStart = 0, lastSpace = -1;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        if (wrapped[i] != QLatin1Char(' ')) continue;
        if (lastSpace > lineStart && metrics.horizontalAdvance(wrapped.mid(lineStart, i - lineStart)) > maxWidth) {
            wrapped[lastSpace] = QLatin1Char('\n');
            lineStart = lastSpace + 1;
        }
        lastSpace = i;
    }
    if (lastSpace > lineStart && metrics.horizontalAdvance(wrapped.mid(lineStart)) > maxWidth)
        wrapped[lastSpace] = QLatin1Char('\n');
    return wrapped;
}

constexpr int kTooltipLineWidth = 480;

}  // namespace

bool ElidedCellTooltip::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid() || !IsElided(option, index, view))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString whole = index.data(Qt::DisplayRole).toString();
    QString text = WrappedAt(whole, QFontMetrics(QToolTip::font()), kTooltipLineWidth);
    // A cell's own tooltip (what the checks found wrong with it) comes first.
    const QString own = index.data(Qt::ToolTipRole).toString();
    if (!own.isEmpty()) text = own + QStringLiteral("\n\n") + text;
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}
