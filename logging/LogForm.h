#pragma once
#include <QDialog>

// The text viewer for the log and the bank file.
class TfmLog : public QDialog {
    Q_OBJECT
public:
    explicit TfmLog(QWidget* parent = nullptr);
};
