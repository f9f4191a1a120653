#pragma once
// The export runs broken off between their bank file and the journal of the
// orders sent (the program killed, the power gone), asked about as the
// program starts: each record found beside the journal is one question with
// the run's orders (PendingRun.h), answered by marking them in the journal
// as sent (the default, and Escape's: an order marked wrongly is named before
// it is sent again, one forgotten wrongly goes to the bank again without a
// word) or by forgetting the record; each answer is logged, and one that
// cannot be carried out is told and asked again at the next start. The
// records and the journal are read and written on a worker thread, the
// window at work meanwhile.
#include "core/sentorders/PendingRun.h"

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class ProgramLog;
class WindowAtWork;

class BrokenOffRuns : public QObject {
    Q_OBJECT
public:
    BrokenOffRuns(std::string journalPath, ProgramLog& log, WindowAtWork& work, QObject* parent = nullptr);

    // Asks about every run broken off, then runs done: at once where no record
    // is there (the folder alone is looked at), otherwise once the last
    // answer has been carried out. done runs however the answers went.
    void AskAbout(std::function<void()> done);

private:
    void AskNext();
    void MarkAsSent(const PendingRun& run);
    void Forget(const PendingRun& run);
    void Log(const std::string& line);
    void Finish();

    std::string journalPath_;
    ProgramLog& log_;
    WindowAtWork& work_;
    std::vector<PendingRun> runs_;  // those not asked about yet, oldest first
    std::function<void()> done_;
};
