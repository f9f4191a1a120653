#pragma once
// A column of widgets, top to bottom, in which the widgets of less worth give
// way first when the column is shorter than its widgets ask for: on a small
// screen, or at 125 % and 150 %, where a screen has fewer of Qt's pixels. A
// box layout takes what is missing from every widget alike; here the widgets
// that keep their room (the payee list, the page with the grid) keep the
// height they ask for as long as any widget that gives way can still give
// some: first those that hide whole (the banner strip), then those that
// shrink to their minimum height (the header strips, scrolled), each in the
// order it was added. Only then do the widgets that keep their room shrink,
// those with a stretch first, each toward its minimum; and a column taller
// than asked for gives the rest to the widgets with a stretch. The column's
// minimum height leaves out what can hide.
#include <QLayout>
#include <vector>

class GivingWayColumn : public QLayout {
public:
    enum class Way {
        KeepsRoom,  // its sizeHint's height, while another can still give way
        Shrinks,    // gives way down to its minimum height
        Hides,      // gives way whole: shown at its sizeHint's height, or hidden
    };

    explicit GivingWayColumn(QWidget* parent = nullptr);
    ~GivingWayColumn() override;

    // Adds widget below the others; stretch shares out the height beyond what is asked for.
    void AddWidget(QWidget* widget, Way way = Way::KeepsRoom, int stretch = 0);

    void addItem(QLayoutItem* item) override;  // one that keeps its room, without a stretch
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;

private:
    struct Entry {
        QLayoutItem* item;
        Way way;
        int stretch;
        bool hiddenByColumn = false;
    };
    // Heights at width for the entries that take part: what each asks for and the least it can have.
    int Asked(const Entry& entry, int width) const;
    int Least(const Entry& entry, int width) const;
    bool TakesPart(const Entry& entry) const;
    int Spacing() const;
    // The size of the widgets shown, with the column's margins and the spacing between them.
    QSize WithMargins(QSize size, int shown) const;

    std::vector<Entry> entries_;
    int lastWidth_ = -1;
};
