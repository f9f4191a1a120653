#pragma once
// The log "log/log.txt" beside the executable: 1251 text, CR LF line ends,
// only ever appended to. Only the program start and archiving create it; an
// append to a log that is not there is an error, never a new file.
#include "core/base/FileSystem.h"

#include <string>

// The three lines a new log begins with.
std::string LogBanner();

// Appends one line and its line end, opening and closing the log.
void WriteLogLine(const std::string& logPath, const std::string& line);

// The start-up form: appends to the log, or creates it with the banner; then
// writes a line of one space and the given line.
void StartLog(const std::string& logPath, const std::string& line);

// The log held open for appending, for runs that write many lines. Lines
// are buffered, and each goes to the file with its line end in one write of
// whole lines, so that two programs appending to one log at once never cut
// into each other's lines.
class LogWriter {
public:
    explicit LogWriter(const std::string& logPath);
    void WriteLine(const std::string& line);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }

private:
    OutputFile file_;
    std::string line_;  // the line with its end, reused from line to line
};
