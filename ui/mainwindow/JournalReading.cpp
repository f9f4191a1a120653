#include "ui/mainwindow/JournalReading.h"

#include "core/base/Cp1251.h"
#include "core/exporting/LoadedDocuments.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/WindowAtWork.h"

#include <QApplication>
#include <utility>

JournalReading::JournalReading(LoadedDocuments& documents, WindowAtWork& work, QWidget* paintedFirst,
                               std::function<void()> shown, QObject* parent)
    : QObject(parent), documents_(documents), work_(work), paintedFirst_(paintedFirst), shown_(std::move(shown)) {}

void JournalReading::Run(std::shared_ptr<SentOrdersLookup::Reading> reading) {
    // The work holds the look-up, so it lives on should the window go first.
    AppSeams().runInBackgroundAfterPaint(
        paintedFirst_, this, [reading] { reading->Run(); }, Guarded([this, reading] { Taken(*reading); }));
}

void JournalReading::WhenCurrent(std::function<void()> then) {
    ReadAgainIfChanged();
    if (!documents_.SentOrders().IsLookingUp()) {
        TellProblem();
        if (then) then();
        return;
    }
    if (!then) return;
    waiting_.push_back(std::move(then));
    if (atWork_) return;
    atWork_ = true;
    work_.Begin(Win1251("Чтение журнала экспортированных поручений…"));
}

void JournalReading::ReadAgainIfChanged() {
    SentOrdersLookup& lookup = documents_.SentOrders();
    if (!lookup.IsLookingUp() && lookup.JournalChanged()) Run(lookup.BeginLookUpAgain(documents_.SharedFile()));
}

void JournalReading::Taken(SentOrdersLookup::Reading& reading) {
    bool taken = false;
    try {
        taken = documents_.SentOrders().Take(reading);
    } catch (...) {
        // The documents count as not compared; the commands waiting are given up, to be chosen again.
        shown_();
        waiting_.clear();
        if (std::exchange(atWork_, false)) work_.End();
        throw;
    }
    if (!taken) return;  // dropped: the look-up that took its place is taken in its turn
    shown_();
    // Written again while it was read (another copy of the program, a tool): read once more before anyone goes on.
    ReadAgainIfChanged();
    if (documents_.SentOrders().IsLookingUp()) return;
    RunWaiting();
}

void JournalReading::RunWaiting() {
    if (std::exchange(atWork_, false)) work_.End();
    if (MayTell()) TellProblem();
    const std::vector<std::function<void()>> waiting = std::exchange(waiting_, {});
    for (const std::function<void()>& then : waiting) then();
}

bool JournalReading::MayTell() const { return !work_.Working() && !QApplication::activeModalWidget(); }

void JournalReading::TellProblem() {
    const std::string problem = documents_.SentOrders().ProblemToTell();
    if (!problem.empty()) ShowWarning(problem);
}
