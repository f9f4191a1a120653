#include "ui/base/Seams.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/RunTimeRandom.h"
#include "ui/base/Accelerators.h"
#include "ui/base/MessageText.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/TextCodec.h"
#include "ui/base/WorkerThread.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Where an answer's button keeps its index among the answers.
constexpr const char* kAnswerProperty = "answer";

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    FittingMessageBox box(icon, ApplicationTitle(), QString(), QMessageBox::Ok);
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
    FittingMessageBox box(QMessageBox::Question, ApplicationTitle(), FromCp1251(text),
                          QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("&Да"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("&Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int RealChoiceBox(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer,
                  int escapeAnswer) {
    const std::unique_ptr<QMessageBox> box = MakeChoiceBox(text, answers, defaultAnswer, escapeAnswer);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    return clicked ? clicked->property(kAnswerProperty).toInt() : escapeAnswer;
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

QRect RealAvailableScreenArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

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
    seams.availableScreenArea = RealAvailableScreenArea;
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

std::unique_ptr<QMessageBox> MakeChoiceBox(const std::string& text, const std::vector<std::string>& answers,
                                           int defaultAnswer, int escapeAnswer) {
    auto box = std::make_unique<FittingMessageBox>(QMessageBox::Question, ApplicationTitle(), FromCp1251(text),
                                                   QMessageBox::NoButton);
    QStringList captions;
    for (const std::string& answer : answers) captions << FromCp1251(answer);
    const QStringList lettered = WithAccelerators(captions);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QPushButton* button = box->addButton(lettered[static_cast<int>(i)], QMessageBox::ActionRole);
        button->setProperty(kAnswerProperty, static_cast<int>(i));
        if (static_cast<int>(i) == defaultAnswer) box->setDefaultButton(button);
        if (static_cast<int>(i) == escapeAnswer) box->setEscapeButton(button);
    }
    return box;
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
