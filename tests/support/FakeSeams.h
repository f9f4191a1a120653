#pragma once
// Scripted seams for widget tests: messages and errors are recorded instead of
// shown, dialogs answer from a queue, the clock and formats are fixed.
#include "core/base/RunTimeRandom.h"
#include "ui/base/Seams.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;

struct FakeTimer;

struct FakeSeams {
    FakeSeams();   // installs itself into AppSeams()
    ~FakeSeams();  // puts the real seams back

    std::vector<std::string> messages;  // 1251 texts, in order
    std::vector<MessageKind> messageKinds;  // each message's kind, which gives its box its icon
    std::vector<std::string> errors;
    std::vector<std::string> questions;  // 1251 texts of the questions asked, in order
    std::deque<bool> answers;            // "Да" (true) or "Нет" for the next questions; "Нет" when empty
    // Questions with named answers: their texts, the answers each offered,
    // and the index to choose for the next ones (the default answer when empty).
    std::vector<std::string> choiceQuestions;
    std::vector<std::vector<std::string>> choiceAnswers;
    std::vector<int> choiceDefaults;  // the answer each offered for Enter
    std::deque<int> choices;
    // Called as any question is asked, before it is answered: a test looks at
    // what the program has done by then.
    std::function<void()> whileAsking;
    std::vector<std::string> opened;    // addresses handed to the shell
    std::vector<QString> dialogsShown;  // objectName of every modal dialog shown
    // What the next modal dialog does while it is shown; by default it is
    // rejected. A step may change the dialog's fields and return a result.
    std::deque<std::function<int(QDialog&)>> dialogSteps;
    std::deque<QString> chosenFiles;    // answers of the file-open dialog
    std::vector<QString> dialogTitles;  // the titles of the file dialogs shown, in order
    std::deque<QString> savedFiles;     // answers of the save-file dialog; cancelled when empty
    std::vector<QString> suggestedSaves;  // what the save-file dialog was shown with, in order
    QString documentsFolder = QStringLiteral("/home/buh/Documents");  // the user's «Документы»
    // The part of the screen a window may take, in Qt's pixels: a laptop's
    // 1366 x 768 at 100 %, less a taskbar of 40 pixels.
    QRect screenArea = QRect(0, 0, 1366, 728);
    QStringList printers = {QString::fromUtf8("Принтер бухгалтерии")};  // the system's printers
    // Work the window runs in the background: done at once, in the order
    // work then done; or, while holdBackgroundWork is set, kept until
    // FinishBackgroundWork(), so that a test can look at the window meanwhile.
    // Work begun after a paint is begun at once, as the rest is (it goes
    // through runInBackground, which a test may replace).
    bool holdBackgroundWork = false;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> heldWork;
    void FinishBackgroundWork();
    RunTimeRandom generator;            // seeded by the program from utcMilliseconds
    LocalDateTime now;
    long long utcMilliseconds = 0;

    // Moves the fake clock on: every timer due on the way ticks, in time order,
    // with utcMilliseconds at the moment of its tick.
    void AdvanceClock(long long milliseconds);
    long long elapsed = 0;  // milliseconds the fake clock has moved since the start
    std::vector<FakeTimer*> timers;

    // messages and errors as UTF-8, for readable assertions
    std::vector<std::string> MessagesUtf8() const;
    std::vector<std::string> ErrorsUtf8() const;
    std::vector<std::string> QuestionsUtf8() const;
    std::vector<std::string> ChoiceQuestionsUtf8() const;
};

struct FakeTimer : ProgramTimer {
    FakeTimer(FakeSeams& seams, int interval, std::function<void()> tick);
    ~FakeTimer() override;
    int Interval() const override { return interval; }
    bool IsActive() const override { return true; }
    FakeSeams& seams;
    int interval;
    long long due;
    std::function<void()> tick;
};

// Russian-style formats, fixed so that tests never depend on the locale.
inline constexpr const char* kTestDateFormat = "%d.%m.%Y";
inline constexpr const char* kTestTimeFormat = "%H:%M:%S";
