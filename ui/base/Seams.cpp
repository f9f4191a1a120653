#include "ui/base/Seams.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/RunTimeRandom.h"
#include "ui/base/Accelerators.h"
#include "ui/base/MessageText.h"
#include "ui/base/TextCodec.h"
#include "ui/base/WorkerThread.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, ApplicationTitle(), QString(), QMessageBox::Ok);
    box.setText(ElideUnbreakableRuns(FromCp1251(text), QFontMetrics(box.font()), MessageLineWidthLimit(box.screen())));
    box.exec();
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return QMessageBox::NoIcon;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Failure: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void RealMessageBox(const std::string& text, MessageKind kind) { ShowBox(IconOf(kind), text); }

void RealErrorBox(const std::string& text) { ShowBox(QMessageBox::Critical, text); }

bool RealQuestionBox(const std::string& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), FromCp1251(text), QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("&Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("&Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int RealChoiceBox(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer,
                  int escapeAnswer) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), FromCp1251(text), QMessageBox::NoButton);
    QStringList captions;
    for (const std::string& answer : answers) captions << FromCp1251(answer);
    std::vector<QPushButton*> buttons;
    for (const QString& caption : WithAccelerators(captions))
        buttons.push_back(box.addButton(caption, QMessageBox::ActionRole));
    const auto button = [&](int index) {
        return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)]
                                                                      : nullptr;
    };
    box.setDefaultButton(button(defaultAnswer));
    box.setEscapeButton(button(escapeAnswer));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return escapeAnswer;
}

QString RealChooseOpenFile(QWidget* parent, const QString& title, const QString& current, const QString& filter) {
    const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(parent, title, current, filter);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString RealChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
    const std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(parent, title, suggested, filter);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString RealDocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QStringList RealPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

// The address goes to the desktop's handler as one URL, never through a
// command line, so nothing in it can change what is run.
void RealShellOpen(const std::string& address) { QDesktopServices::openUrl(QUrl(FromCp1251(address))); }

Seams RealSeams() {
    Seams seams;
    seams.showMessage = RealMessageBox;
    seams.showError = RealErrorBox;
    seams.askQuestion = RealQuestionBox;
    seams.askChoice = RealChoiceBox;
    seams.execDialog = [](QDialog& dialog) { return dialog.exec(); };
    seams.chooseOpenFile = RealChooseOpenFile;
    seams.chooseSaveFile = RealChooseSaveFile;
    seams.documentsFolder = RealDocumentsFolder;
    seams.printerNames = RealPrinterNames;
    seams.shellOpen = RealShellOpen;
    seams.runInBackground = RunOnWorkerThread;
    seams.runInBackgroundAfterPaint = RunOnWorkerThreadAfterPaint;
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

void ShowMessage(const std::string& text, MessageKind kind) { AppSeams().showMessage(text, kind); }

void ShowWarning(const std::string& text) { ShowMessage(text, MessageKind::Warning); }

void ShowFailure(const std::string& text) { ShowMessage(text, MessageKind::Failure); }

bool AskQuestion(const std::string& text) { return AppSeams().askQuestion(text); }

int AskChoice(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer, int escapeAnswer) {
    return AppSeams().askChoice(text, answers, defaultAnswer, escapeAnswer);
}

bool FitsFileDialog(const QString& path) { return QDir::toNativeSeparators(path).size() <= kLongestDialogPath; }

QString OpenDialogStart(const QString& current) {
    const QFileInfo file(current);
    if (!current.isEmpty() && FitsFileDialog(file.absoluteFilePath()) && file.absoluteDir().exists()) return current;
    return AppSeams().documentsFolder();
}

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& title, const QString& current,
                                                const QString& filter) {
    // As QFileDialog::getOpenFileName makes it.
    auto dialog = std::make_unique<QFileDialog>(parent, title, OpenDialogStart(current), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const QString& title, const QString& suggested,
                                                const QString& filter) {
    // As QFileDialog::getSaveFileName makes it.
    auto dialog = std::make_unique<QFileDialog>(parent, title, suggested, filter);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QFileInfo(suggested).suffix());
    return dialog;
}
