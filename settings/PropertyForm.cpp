#include "settings/PropertyForm.h"

TfmProperty::TfmProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmProperty"));
    setWindowTitle(QString::fromUtf8(" Настройки"));
}
