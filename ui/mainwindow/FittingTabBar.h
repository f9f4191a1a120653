#pragma once
#include <QTabBar>

// A row of tabs that always fits its width, without scroll arrows. Where the
// captions together are too wide, the widest tabs give way first, down to an
// equal share of what the shorter ones leave, and their captions end in "…";
// the shorter tabs stay whole. Each tab's tooltip is its whole caption.
class FittingTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FittingTabBar(QWidget* parent = nullptr);

    int AddTab(const QIcon& icon, const QString& caption);

protected:
    QSize tabSizeHint(int index) const override;
};
