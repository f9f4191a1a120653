#include "ui/base/Seams.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/RunTimeRandom.h"
#include "ui/base/MessageText.h"
#include "ui/base/TextCodec.h"
#include "ui/base/WorkerThread.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, ApplicationTitle(), QString(), QMessageBox::Ok);
    box.setText(ElideUnbreakableRuns(FromCp1251(text), QFontMetrics(box.font()), MessageLineWidthLimit(box.screen())));
    box.exec();
}

void RealMessageBox(const std::string& text) { ShowBox(QMessageBox::NoIcon, text); }

void RealErrorBox(const std::string& text) { ShowBox(QMessageBox::Critical, text); }

bool RealQuestionBox(const std::string& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), FromCp1251(text), QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString RealChooseOpenFile(QWidget* parent, const QString& current, const QString& filter) {
    const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(parent, current, filter);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

// The address goes to the desktop's handler as one URL, never through a
// command line, so nothing in it can change what is run.
void RealShellOpen(const std::string& address) { QDesktopServices::openUrl(QUrl(FromCp1251(address))); }

Seams RealSeams() {
    Seams seams;
    seams.showMessage = RealMessageBox;
    seams.showError = RealErrorBox;
    seams.askQuestion = RealQuestionBox;
    seams.execDialog = [](QDialog& dialog) { return dialog.exec(); };
    seams.chooseOpenFile = RealChooseOpenFile;
    seams.shellOpen = RealShellOpen;
    seams.runInBackground = RunOnWorkerThread;
    seams.startTimer = StartQtTimer;
    seams.now = CurrentLocalDateTime;
    seams.utcMillisecondsOfDay = CurrentUtcMillisecondsOfDay;
    seams.formats = UserDateTimeFormatter();
    static RunTimeRandom generator;
    seams.randomize = [](unsigned seed) { generator.Seed(seed); };
    seams.random = [](int range) { return generator.Next(range); };
    return seams;
}

}  // namespace

Seams& AppSeams() {
    static Seams seams = RealSeams();
    return seams;
}

void UseRealSeams() { AppSeams() = RealSeams(); }

QString ApplicationTitle() { return QString::fromUtf8("Экспорт в АКБ \"Талва\""); }

void ShowException(const std::exception& error) { AppSeams().showError(FailureTextOf(error).Sentences()); }

void ShowUnknownFailure() { AppSeams().showError(UnknownFailureText().Sentences()); }

void ShowMessage(const std::string& text) { AppSeams().showMessage(text); }

bool AskQuestion(const std::string& text) { return AppSeams().askQuestion(text); }

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& current, const QString& filter) {
    // As QFileDialog::getOpenFileName makes it, with no caption of our own.
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), current, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}
