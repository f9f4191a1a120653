#pragma once
#include <QProxyStyle>

// The menus' flat look on Fusion: a light menu background, a 24-pixel icon
// column in the button face colour, a light highlight framed in the highlight
// colour for the selected item, no gradients; all colours derived from the
// system palette by lightening toward white.
class MenuLookStyle : public QProxyStyle {
public:
    MenuLookStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

    static constexpr int kIconColumn = 24;
    static constexpr int kShortcutGap = 24;  // between the widest caption and the shortcut column
    static constexpr int kRightMargin = 20;  // room for a submenu's arrow
};
