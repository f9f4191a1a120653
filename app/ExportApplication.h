#pragma once
#include "app/QtRussianTexts.h"

#include <QApplication>

// The application object: the program's look and Qt's own texts in Russian;
// its default handler shows every error that leaves an event handler in the
// error box, and the program goes on.
class ExportApplication : public QApplication {
public:
    ExportApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QtRussianTexts qtTexts_;
};
