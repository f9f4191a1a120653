#pragma once
#include <QDialog>

// The settings dialog.
class TfmProperty : public QDialog {
    Q_OBJECT
public:
    explicit TfmProperty(QWidget* parent = nullptr);
    void MakeImportFieldActive() {}
};
