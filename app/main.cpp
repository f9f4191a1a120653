// The program: the application object, the four windows in their order, and
// the message loop until the main window closes.
#include "app/ExportApplication.h"
#include "ui/about/AboutForm.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/viewer/LogForm.h"

#include <QDir>
#include <QScreen>

int main(int argc, char** argv) {
    ExportApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    const std::string executable = ToCp1251(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    TfmMain fmMain(executable);
    TfmProperty fmProperty(&fmMain);
    TAboutBox AboutBox(&fmMain);
    TfmLog fmLog(&fmMain);
    fmMain.AttachWindows(&fmProperty, &AboutBox, &fmLog);
    // Centred on the screen when first shown; the first activation maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = fmMain.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        fmMain.move(frame.topLeft());
    }
    fmMain.show();
    return app.exec();
}
