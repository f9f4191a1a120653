#include "ui/viewer/LogForm.h"

#include "core/base/FileSystem.h"
#include "ui/base/ImageList.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/TextCodec.h"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

TfmLog::TfmLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmLog"));
    setWindowTitle(QString::fromUtf8(" Просмотр log-файла"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(585, 437);
    setSizeGripEnabled(true);

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit1);
}

void TfmLog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FitToScreen(this);
}

void TfmLog::Clear() { RichEdit1->clear(); }

void TfmLog::LoadFile(const std::string& path) {
    // Shown as plain text, whatever the file starts with: a log or bank file
    // that happens to look like RTF is still shown as it is.
    QString text = FromCp1251(ReadWholeFile(path));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    RichEdit1->setPlainText(text);
}
