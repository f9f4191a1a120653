#include "ui/mainwindow/FittingTabBar.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The greatest width a tab may take so that all of them fit into room: the
// narrow ones keep theirs, the rest share what is left equally.
int WidthCap(std::vector<int> widths, int room) {
    std::sort(widths.begin(), widths.end());
    int left = room;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        const int share = left / static_cast<int>(widths.size() - k);
        if (widths[k] > share) return share;
        left -= widths[k];
    }
    return INT_MAX;
}

}  // namespace

FittingTabBar::FittingTabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    setExpanding(true);  // the row takes the whole width
}

int FittingTabBar::AddTab(const QIcon& icon, const QString& caption) {
    const int index = addTab(icon, caption);
    setTabToolTip(index, caption);
    return index;
}

QSize FittingTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    if (width() <= 0) return size;
    std::vector<int> widths;
    for (int i = 0; i < count(); ++i) widths.push_back(QTabBar::tabSizeHint(i).width());
    size.setWidth(std::min(size.width(), WidthCap(widths, width())));
    return size;
}
