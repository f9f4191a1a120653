#pragma once
// The program's thin seams to the platform: everything modal, the shell, the
// screen, the clock, the locale's formats and the random generator. The
// program uses the real ones; tests replace single members so that nothing
// blocks and nothing depends on the day, the locale or the screen.
#include "core/logging/TimeStamp.h"
#include "ui/base/ProgramTimer.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QFileDialog;
class QMessageBox;
class QObject;
class QWidget;

// What a message tells, which gives its box its icon, the same for every
// message of a kind: what was done (no icon); something to heed, the command
// having been done or asked about (the warning icon); what was asked for
// that was not done (the error icon, the error box's).
enum class MessageKind { Information, Warning, Failure };

struct Seams {
    // A modal message box with the 1251 text, the icon of its kind and one OK button.
    std::function<void(const std::string& text, MessageKind kind)> showMessage;
    // A modal question with "Да" and "Нет", "Нет" being the default; true for "Да".
    std::function<bool(const std::string& text)> askQuestion;
    // A modal question with named answers (1251 texts, in the order shown);
    // returns the index of the one chosen. Enter chooses defaultAnswer,
    // Escape and the close box escapeAnswer. Every answer has an accelerator.
    std::function<int(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer,
                      int escapeAnswer)>
        askChoice;
    // The modal error box; the text already ends in a full stop.
    std::function<void(const std::string& text)> showError;
    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog& dialog)> execDialog;
    // The file-open dialog with its title, starting at the file current names
    // (MakeOpenFileDialog): a file name, or an empty string when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& current, const QString& filter)>
        chooseOpenFile;
    // The save-file dialog with its title, starting at the folder and name of
    // suggested: the file name chosen, or an empty string when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>
        chooseSaveFile;
    // The user's documents folder («Документы»), where a file dialog starts
    // when it has no better place.
    std::function<QString()> documentsFolder;
    // The names of the printers the system has: none when no printer is
    // installed or the print service is stopped.
    std::function<QStringList()> printerNames;
    // The part of the screen a window may take: the screen it is on (none:
    // the main screen) without the taskbar, in Qt's own pixels, of which a
    // screen at 125 % or 150 % has fewer than of its own (1366 x 768 at 150 %
    // is 910 x 512 of them).
    std::function<QRect(const QWidget* window)> availableScreenArea;
    // The shell's "open" on an address.
    std::function<void(const std::string& address)> shellOpen;
    // The clock: local date and time, and the UTC time of day in milliseconds.
    std::function<LocalDateTime()> now;
    std::function<long long()> utcMillisecondsOfDay;
    // Runs work away from the window's thread, then done on it (RunOnWorkerThread);
    // tests run both at once, or when they choose.
    std::function<void(QObject* owner, std::function<void()> work, std::function<void()> done)> runInBackground;
    // The same, the work begun once the widget has next been painted
    // (RunOnWorkerThreadAfterPaint); tests run it as runInBackground.
    std::function<void(QWidget* painted, QObject* owner, std::function<void()> work, std::function<void()> done)>
        runInBackgroundAfterPaint;
    // Starts a timer that ticks every interval milliseconds on the window's thread.
    std::function<std::unique_ptr<ProgramTimer>(QObject* owner, int interval, std::function<void()> tick)> startTimer;
    // The run-time's pseudo-random generator: reseed it, then draw 0 to range-1.
    std::function<void(unsigned seed)> randomize;
    std::function<int(int range)> random;
    // The user's short date and long time formats.
    std::shared_ptr<const DateTimeFormatter> formats;
};

// The seams in force; the real platform unless a test has replaced some.
Seams& AppSeams();

// Puts the real platform back in every seam.
void UseRealSeams();

// The title of the application: of message boxes and the error box.
QString ApplicationTitle();

// Shows an exception in the error box: in Russian first, what happened, to
// which file and what to do, the run-time's text kept in brackets
// (FailureTextOf); every sentence ends in a full stop.
void ShowException(const std::exception& error);
// The same for what is thrown that is not a std::exception.
void ShowUnknownFailure();
// A message box (1251): what was done; something to heed; what was not done.
void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Information);
void ShowWarning(const std::string& text);
void ShowFailure(const std::string& text);
bool AskQuestion(const std::string& text);
int AskChoice(const std::string& text, const std::vector<std::string>& answers, int defaultAnswer, int escapeAnswer);

// The question with named answers that the real askChoice shows, made but
// not shown (a FittingMessageBox): the text, a button for each answer in
// their order, Enter choosing defaultAnswer and Escape escapeAnswer.
std::unique_ptr<QMessageBox> MakeChoiceBox(const std::string& text, const std::vector<std::string>& answers,
                                           int defaultAnswer, int escapeAnswer);

// The longest path the system's file dialogs are given to start at: Windows'
// own takes fewer than 260 characters (a longer one has brought Wine's down).
inline constexpr int kLongestDialogPath = 259;

// Whether a path is short enough for a file dialog to start at (kLongestDialogPath).
bool FitsFileDialog(const QString& path);

// Where the file-open dialog starts: at current, where its folder is there
// and the path fits the dialog, else in the user's documents folder.
QString OpenDialogStart(const QString& current);

// The file-open dialog that the real chooseOpenFile shows, made but not shown:
// its title, the folder and file it starts at (OpenDialogStart), the filter in
// Qt's form.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& title, const QString& current,
                                                const QString& filter);

// The save-file dialog that the real chooseSaveFile shows, made but not
// shown: its title, the folder and name of suggested, the filter in Qt's
// form; a name typed without a suffix gets the suggested name's, and Qt asks
// before a file is replaced.
std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const QString& title, const QString& suggested,
                                                const QString& filter);
