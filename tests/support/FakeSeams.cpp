#include "support/FakeSeams.h"

#include "core/base/Cp1251.h"

#include <QDialog>

#include <algorithm>

FakeSeams::FakeSeams() {
    now = LocalDateTime{2026, 12, 20, 10, 15, 2, 0};
    Seams& seams = AppSeams();
    seams.showMessage = [this](const std::string& text, MessageKind kind) {
        messages.push_back(text);
        messageKinds.push_back(kind);
    };
    seams.showError = [this](const std::string& text) { errors.push_back(text); };
    seams.askQuestion = [this](const std::string& text) {
        questions.push_back(text);
        if (whileAsking) whileAsking();
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    };
    seams.askChoice = [this](const std::string& text, const std::vector<std::string>& offered, int defaultAnswer,
                             int) {
        choiceQuestions.push_back(text);
        choiceAnswers.push_back(offered);
        choiceDefaults.push_back(defaultAnswer);
        if (whileAsking) whileAsking();
        if (choices.empty()) return defaultAnswer;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    };
    // A modal dialog is shown as exec() shows it (its show handlers run), the
    // next scripted step acts on it, and it is hidden again.
    seams.execDialog = [this](QDialog& dialog) {
        dialogsShown.push_back(dialog.objectName());
        dialog.show();
        int result = QDialog::Rejected;
        if (!dialogSteps.empty()) {
            auto step = std::move(dialogSteps.front());
            dialogSteps.pop_front();
            result = step(dialog);
        }
        dialog.hide();
        return result;
    };
    seams.chooseOpenFile = [this](QWidget*, const QString& title, const QString&, const QString&) {
        dialogTitles.push_back(title);
        if (chosenFiles.empty()) return QString();
        QString file = chosenFiles.front();
        chosenFiles.pop_front();
        return file;
    };
    seams.chooseSaveFile = [this](QWidget*, const QString& title, const QString& suggested, const QString&) {
        dialogTitles.push_back(title);
        suggestedSaves.push_back(suggested);
        if (savedFiles.empty()) return QString();
        QString file = savedFiles.front();
        savedFiles.pop_front();
        return file;
    };
    seams.documentsFolder = [this] { return documentsFolder; };
    seams.availableScreenArea = [this](const QWidget*) { return screenArea; };
    seams.printerNames = [this] { return printers; };
    seams.shellOpen = [this](const std::string& address) { opened.push_back(address); };
    seams.runInBackground = [this](QObject*, std::function<void()> work, std::function<void()> done) {
        heldWork.emplace_back(std::move(work), std::move(done));
        if (!holdBackgroundWork) FinishBackgroundWork();
    };
    seams.runInBackgroundAfterPaint = [](QWidget*, QObject* owner, std::function<void()> work,
                                         std::function<void()> done) {
        AppSeams().runInBackground(owner, std::move(work), std::move(done));
    };
    seams.startTimer = [this](QObject*, int interval, std::function<void()> tick) -> std::unique_ptr<ProgramTimer> {
        return std::make_unique<FakeTimer>(*this, interval, std::move(tick));
    };
    seams.now = [this] { return now; };
    seams.utcMillisecondsOfDay = [this] { return utcMilliseconds; };
    seams.randomize = [this](unsigned seed) { generator.Seed(seed); };
    seams.random = [this](int range) { return generator.Next(range); };
    seams.formats = std::make_shared<StrftimeFormatter>(kTestDateFormat, kTestTimeFormat);
}

FakeSeams::~FakeSeams() { UseRealSeams(); }

void FakeSeams::FinishBackgroundWork() {
    while (!heldWork.empty()) {
        auto [work, done] = std::move(heldWork.front());
        heldWork.pop_front();
        work();
        done();
    }
}

FakeTimer::FakeTimer(FakeSeams& owner, int intervalMs, std::function<void()> onTick)
    : seams(owner), interval(intervalMs), due(owner.elapsed + intervalMs), tick(std::move(onTick)) {
    seams.timers.push_back(this);
}

FakeTimer::~FakeTimer() { seams.timers.erase(std::find(seams.timers.begin(), seams.timers.end(), this)); }

void FakeSeams::AdvanceClock(long long milliseconds) {
    const long long end = elapsed + milliseconds;
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : timers)
            if (timer->due <= end && (!next || timer->due < next->due)) next = timer;
        if (!next) break;
        utcMilliseconds += next->due - elapsed;
        elapsed = next->due;
        next->due += next->interval;
        next->tick();
    }
    utcMilliseconds += end - elapsed;
    elapsed = end;
}

namespace {

std::vector<std::string> Utf8Of(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const auto& text : texts) out.push_back(Cp1251ToUtf8(text));
    return out;
}

}  // namespace

std::vector<std::string> FakeSeams::MessagesUtf8() const { return Utf8Of(messages); }
std::vector<std::string> FakeSeams::ErrorsUtf8() const { return Utf8Of(errors); }
std::vector<std::string> FakeSeams::ChoiceQuestionsUtf8() const { return Utf8Of(choiceQuestions); }
std::vector<std::string> FakeSeams::QuestionsUtf8() const { return Utf8Of(questions); }
