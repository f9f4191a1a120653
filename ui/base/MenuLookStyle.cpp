#include "ui/base/MenuLookStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

QColor Lighten(const QColor& colour, double towardWhite) {
    return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * towardWhite,
                            colour.greenF() + (1 - colour.greenF()) * towardWhite,
                            colour.blueF() + (1 - colour.blueF()) * towardWhite);
}

QColor MenuBackground(const QPalette& p) { return Lighten(p.color(QPalette::Window), 0.8); }
QColor IconColumn(const QPalette& p) { return p.color(QPalette::Button); }
QColor Highlight(const QPalette& p) { return Lighten(p.color(QPalette::Highlight), 0.7); }
QColor DisabledText(const QPalette& p) { return Lighten(p.color(QPalette::Dark), 0.3); }

void DrawHighlight(QPainter* painter, const QRect& rect, const QPalette& palette) {
    painter->fillRect(rect.adjusted(0, 0, -1, -1), Highlight(palette));
    painter->setPen(palette.color(QPalette::Highlight));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

MenuLookStyle::MenuLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int MenuLookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_MenuPanelWidth) return 1;
    if (metric == PM_MenuHMargin || metric == PM_MenuVMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void MenuLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        const QRect r = option->rect;
        if (element == PE_PanelMenu) {
            painter->fillRect(r, MenuBackground(option->palette));
            painter->fillRect(QRect(r.left() + 1, r.top() + 1, kIconColumn, r.height() - 2), IconColumn(option->palette));
        }
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MenuLookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The accelerator's letter is underlined where the platform's look says so
    // (Fusion: always), and the "&" that marks it is never drawn.
    const int mnemonic =
        proxy()->styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, IconColumn(option->palette));
        return;
    }
    if (element == CE_MenuBarItem && item) {
        painter->fillRect(option->rect, IconColumn(option->palette));
        if (option->state & (State_Selected | State_Sunken)) DrawHighlight(painter, option->rect, option->palette);
        painter->setPen(option->palette.color(QPalette::WindowText));
        painter->drawText(option->rect, Qt::AlignCenter | mnemonic, item->text);
        return;
    }
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const QPalette& palette = option->palette;
    painter->fillRect(r, MenuBackground(palette));
    painter->fillRect(QRect(r.left(), r.top(), kIconColumn, r.height()), IconColumn(palette));
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(DisabledText(palette));
        const int y = r.center().y();
        painter->drawLine(r.left() + kIconColumn + 4, y, r.right() - 2, y);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    if ((option->state & State_Selected) && enabled) DrawHighlight(painter, r, palette);
    if (!item->icon.isNull()) {
        const QPixmap pixmap = item->icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled);
        painter->drawPixmap(r.left() + (kIconColumn - 16) / 2, r.top() + (r.height() - 16) / 2, pixmap);
    }
    painter->setPen(enabled ? palette.color(QPalette::WindowText) : DisabledText(palette));
    painter->setFont(item->font);
    // The caption after the icon column; a shortcut ("Копировать\tCtrl+C")
    // in a column of its own at the right, as wide as the menu's widest one.
    const QString caption = item->text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
    const QRect textRect(r.left() + kIconColumn + 8, r.top(), r.width() - kIconColumn - 8 - kRightMargin, r.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | mnemonic, caption);
    if (!shortcut.isEmpty()) {
        const int columnWidth =
            std::max(item->reservedShortcutWidth, QFontMetrics(item->font).horizontalAdvance(shortcut));
        const QRect shortcutRect(textRect.right() + 1 - columnWidth, r.top(), columnWidth, r.height());
        painter->drawText(shortcutRect, Qt::AlignVCenter | Qt::AlignLeft, shortcut);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QRect(r.right() - 16, r.top() + (r.height() - 10) / 2, 10, 10);
        arrow.palette.setColor(QPalette::ButtonText, painter->pen().color());
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
}

QSize MenuLookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    if (type == CT_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator) return QSize(size.width(), 7);
            const QFontMetrics metrics(item->font);
            const QString caption = item->text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            // The menu adds the width of its widest shortcut to every item by
            // itself; here only the gap before that column.
            const int shortcutGap = item->text.contains(QLatin1Char('\t')) ? kShortcutGap : 0;
            return QSize(kIconColumn + 8 + metrics.horizontalAdvance(caption) + shortcutGap + kRightMargin + 12,
                         std::max(22, metrics.height() + 8));
        }
    }
    if (type == CT_MenuBarItem) return QProxyStyle::sizeFromContents(type, option, size, widget) + QSize(8, 2);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
