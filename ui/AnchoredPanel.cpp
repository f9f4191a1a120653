#include "ui/AnchoredPanel.h"

#include <algorithm>

AnchoredPanel::AnchoredPanel(int designHeight, QWidget* parent) : QWidget(parent), designHeight_(designHeight) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AnchoredPanel::AddRightAnchored(QWidget* child, int rightGap, int top, int width, int height) {
    child->setParent(this);
    placements_.push_back({child, rightGap, top, width, height});
    setFixedHeight(NeededHeight());
}

int AnchoredPanel::NeededHeight() const {
    // Rows move down by what the rows above them had to grow.
    int growth = 0;
    int bottom = designHeight_;
    int lastTop = -1;
    int rowGrowth = 0;
    for (const Placement& p : placements_) {
        if (p.top != lastTop) {
            growth += rowGrowth;
            rowGrowth = 0;
            lastTop = p.top;
        }
        rowGrowth = std::max(rowGrowth, std::max(0, p.child->sizeHint().height() - p.height));
        bottom = std::max(bottom, p.top + growth + std::max(p.height, p.child->sizeHint().height()) + 3);
    }
    return bottom;
}

QSize AnchoredPanel::sizeHint() const { return QSize(339, NeededHeight()); }

QSize AnchoredPanel::minimumSizeHint() const { return QSize(0, NeededHeight()); }

void AnchoredPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    int growth = 0;
    int lastTop = -1;
    int rowGrowth = 0;
    for (const Placement& p : placements_) {
        if (p.top != lastTop) {
            growth += rowGrowth;
            rowGrowth = 0;
            lastTop = p.top;
        }
        const QSize hint = p.child->sizeHint();
        const int w = std::max(p.width, hint.width());
        const int h = std::max(p.height, hint.height());
        rowGrowth = std::max(rowGrowth, h - p.height);
        p.child->setGeometry(width() - p.rightGap - w, p.top + growth, w, h);
    }
}
