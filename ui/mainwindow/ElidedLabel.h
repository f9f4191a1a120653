#pragma once
#include <QLabel>

// A one-line label whose text, where it is wider than the label, ends in "…"
// instead of being cut through a letter at the edge. text() stays the whole
// text. It asks for no width of its own: its strip decides how wide it is.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
