#pragma once
#include <QWidget>
#include <vector>

// A panel whose children keep their distance from its right edge as it widens
// or narrows, and grow beyond their designed size when their text needs it.
class AnchoredPanel : public QWidget {
public:
    explicit AnchoredPanel(int designHeight, QWidget* parent = nullptr);
    void AddRightAnchored(QWidget* child, int rightGap, int top, int width, int height);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QWidget* child;
        int rightGap, top, width, height;
    };
    int NeededHeight() const;
    int designHeight_;
    std::vector<Placement> placements_;
};
