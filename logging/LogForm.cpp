#include "logging/LogForm.h"

TfmLog::TfmLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmLog"));
    setWindowTitle(QString::fromUtf8(" Просмотр log-файла"));
}
