#pragma once
#include <QFrame>
#include <QStringList>

class QTimer;

// Centred lines of text moving up one pixel per step through a lowered panel,
// starting again from the beginning after the last line has passed.
class ScrollingText : public QFrame {
    Q_OBJECT
public:
    explicit ScrollingText(QStringList lines, int stepMilliseconds, QWidget* parent = nullptr);

    void Step();
    int Offset() const { return offset_; }
    QTimer* StepTimer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int CycleLength() const;

    QStringList lines_;
    QTimer* timer_;
    int offset_ = 0;
};
