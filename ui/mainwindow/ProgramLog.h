#pragma once
// The program's log as a window keeps it, "log/log.txt" in the program
// folder: its lines, each begun with the time stamp of the clock and formats
// in force; its size and the advice to archive it in the status bar; the log
// and the bank file shown in the text viewer; and archiving the log. Every
// failure on a file is told as that file's (FailureTexts.h).
#include "core/settings/Settings.h"

#include <functional>
#include <string>

class MainStatusBar;
class TfmLog;

class ProgramLog {
public:
    // settings: in force for as long as the log lives (the log's size, the
    // bank file). statusBar shows the log's status; none: it is not shown.
    ProgramLog(const std::string& programDir, const TSettings& settings, MainStatusBar* statusBar);
    void UseViewer(TfmLog* viewer) { viewer_ = viewer; }

    const std::string& Path() const { return path_; }
    // The time stamp that begins every line.
    std::string TimeStamp() const;
    // The same for lines written on a worker thread (an export run, the
    // journal): it holds its own copies of the clock and the formats rather
    // than reaching into the window's seams, and formats once per second of
    // the clock.
    static std::function<std::string()> TimeStampOnAnyThread();
    // A line of one space, then the time stamp and text; a log that is not
    // there is begun with its banner. The status bar then shows the log's new size.
    void Start(const std::string& text);
    // The time stamp and text, appended; the status bar then shows the log's new size.
    void Append(const std::string& text);

    // The log's size and the advice to archive it, in the status bar; a size
    // that cannot be read is raised as the log's failure.
    void ShowStatus();
    // The log's size alone, after a line written here or elsewhere (by an
    // export run while it goes); a size that cannot be read leaves it as it was.
    void FollowSize();
    // The log, or the bank file the settings name, in the text viewer.
    void ShowLog();
    void ShowBankFile();
    // A copy of the log in "log/yymmddhhnnss.tmp", then a new log; the user is told how it went.
    void Archive();

private:
    void ShowInViewer(const std::string& caption, const std::string& path);

    std::string programDir_;
    std::string path_;
    const TSettings& settings_;
    MainStatusBar* statusBar_;
    TfmLog* viewer_ = nullptr;
};
