#include "ui/base/GivingWayColumn.h"

#include <QWidget>
#include <algorithm>

namespace {

// The least a widget can be in one direction, as a box layout takes it: its
// own minimum where it has one, else what its size policy lets it shrink to.
int LeastOf(QSizePolicy::Policy policy, int minimum, int minimumHint, int hint) {
    if (minimum > 0) return minimum;
    if (policy == QSizePolicy::Ignored) return 0;
    return policy & QSizePolicy::ShrinkFlag ? std::max(minimumHint, 0) : std::max(hint, minimumHint);
}

int LeastWidth(const QWidget* widget) {
    return LeastOf(widget->sizePolicy().horizontalPolicy(), widget->minimumWidth(),
                 widget->minimumSizeHint().width(), widget->sizeHint().width());
}

int LeastHeight(const QWidget* widget) {
    return LeastOf(widget->sizePolicy().verticalPolicy(), widget->minimumHeight(),
                 widget->minimumSizeHint().height(), widget->sizeHint().height());
}

}  // namespace

GivingWayColumn::GivingWayColumn(QWidget* parent) : QLayout(parent) {}

GivingWayColumn::~GivingWayColumn() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void GivingWayColumn::AddWidget(QWidget* widget, Way way, int stretch) {
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), way, stretch});
    invalidate();
}

void GivingWayColumn::addItem(QLayoutItem* item) {
    entries_.push_back({item, Way::KeepsRoom, 0});
    invalidate();
}

QLayoutItem* GivingWayColumn::itemAt(int index) const {
    return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* GivingWayColumn::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

int GivingWayColumn::count() const { return static_cast<int>(entries_.size()); }

Qt::Orientations GivingWayColumn::expandingDirections() const {
    Qt::Orientations directions = Qt::Vertical;
    for (const Entry& entry : entries_) directions |= entry.item->expandingDirections();
    return directions;
}

int GivingWayColumn::Spacing() const { return std::max(0, spacing()); }

bool GivingWayColumn::TakesPart(const Entry& entry) const {
    // A widget the program has hidden itself is left out; one the column hid still takes part.
    return entry.hiddenByColumn || !entry.item->isEmpty();
}

// A hidden widget's item asks for nothing, so a widget is asked itself.
int GivingWayColumn::Asked(const Entry& entry, int width) const {
    const QWidget* widget = entry.item->widget();
    if (!widget) return entry.item->sizeHint().height();
    const int least = Least(entry, width);
    const int most = std::max(least, widget->maximumHeight());
    if (widget->hasHeightForWidth() && width > 0) return std::clamp(widget->heightForWidth(width), least, most);
    const bool ignored = widget->sizePolicy().verticalPolicy() == QSizePolicy::Ignored;
    return std::clamp(ignored ? 0 : widget->sizeHint().height(), least, most);
}

int GivingWayColumn::Least(const Entry& entry, int width) const {
    const QWidget* widget = entry.item->widget();
    if (!widget) return entry.item->minimumSize().height();
    // A text that wraps is as tall as it is at this width, and no shorter.
    if (widget->hasHeightForWidth() && width > 0)
        return std::max(widget->minimumHeight(), widget->heightForWidth(width));
    return LeastHeight(widget);
}

QSize GivingWayColumn::WithMargins(QSize size, int shown) const {
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(),
                        margins.top() + margins.bottom() + Spacing() * std::max(0, shown - 1));
}

QSize GivingWayColumn::sizeHint() const {
    QSize size(0, 0);
    int shown = 0;
    for (const Entry& entry : entries_) {
        if (!TakesPart(entry)) continue;
        const QWidget* widget = entry.item->widget();
        const int width =
            widget ? std::max(widget->sizeHint().width(), LeastWidth(widget)) : entry.item->sizeHint().width();
        size = QSize(std::max(size.width(), width), size.height() + Asked(entry, lastWidth_));
        ++shown;
    }
    return WithMargins(size, shown);
}

QSize GivingWayColumn::minimumSize() const {
    QSize size(0, 0);
    int shown = 0;
    for (const Entry& entry : entries_) {
        if (!TakesPart(entry)) continue;
        const QWidget* widget = entry.item->widget();
        size.setWidth(std::max(size.width(), widget ? LeastWidth(widget) : entry.item->minimumSize().width()));
        if (entry.way == Way::Hides) continue;  // it can always make way
        size.setHeight(size.height() + Least(entry, lastWidth_));
        ++shown;
    }
    return WithMargins(size, shown);
}

void GivingWayColumn::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    lastWidth_ = area.width();
    const std::size_t n = entries_.size();
    std::vector<int> heights(n, 0), least(n, 0);
    std::vector<bool> shown(n, false);
    int shownCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!TakesPart(entries_[i])) continue;
        shown[i] = true;
        heights[i] = Asked(entries_[i], area.width());
        least[i] = std::min(heights[i], Least(entries_[i], area.width()));
        ++shownCount;
    }
    const auto total = [&] {
        int sum = Spacing() * std::max(0, shownCount - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (shown[i]) sum += heights[i];
        return sum;
    };
    int missing = total() - area.height();

    // First the widgets that hide, then those that shrink, each in their order.
    for (std::size_t i = 0; i < n && missing > 0; ++i) {
        if (!shown[i] || entries_[i].way != Way::Hides) continue;
        shown[i] = false;
        --shownCount;
        heights[i] = 0;
        missing = total() - area.height();
    }
    for (std::size_t i = 0; i < n && missing > 0; ++i) {
        if (!shown[i] || entries_[i].way != Way::Shrinks) continue;
        const int given = std::min(missing, heights[i] - least[i]);
        heights[i] -= given;
        missing -= given;
    }
    // Then the widgets that keep their room, those with a stretch first.
    for (const bool stretching : {true, false})
        for (std::size_t i = 0; i < n && missing > 0; ++i) {
            if (!shown[i] || entries_[i].way != Way::KeepsRoom || (entries_[i].stretch > 0) != stretching) continue;
            const int given = std::min(missing, heights[i] - least[i]);
            heights[i] -= given;
            missing -= given;
        }
    // A column taller than asked for: the rest to the widgets with a stretch.
    int stretches = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (shown[i]) stretches += entries_[i].stretch;
    if (missing < 0 && stretches > 0) {
        const int spare = -missing;
        int given = 0, stretchSoFar = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!shown[i] || entries_[i].stretch == 0) continue;
            stretchSoFar += entries_[i].stretch;
            const int share = spare * stretchSoFar / stretches - given;
            heights[i] += share;
            given += share;
        }
    }

    int y = area.top();
    for (std::size_t i = 0; i < n; ++i) {
        if (!shown[i]) continue;
        entries_[i].item->setGeometry(QRect(area.left(), y, area.width(), heights[i]));
        y += heights[i] + Spacing();
    }
    // Shown or hidden last: hiding a widget lays the column out again, to the same end.
    for (std::size_t i = 0; i < n; ++i) {
        Entry& entry = entries_[i];
        if (entry.way != Way::Hides || !TakesPart(entry)) continue;
        const bool hide = !shown[i];
        if (hide == entry.hiddenByColumn) continue;
        entry.hiddenByColumn = hide;
        entry.item->widget()->setVisible(!hide);
    }
}
