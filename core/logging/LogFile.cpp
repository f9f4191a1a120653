#include "core/logging/LogFile.h"

#include "core/base/Cp1251.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
}

std::string LogBanner() {
    const std::string rule(47, '#');
    return rule + kLineEnd + Win1251("#  Лог-файл программы Kestrin-Export (v 1.0)  #") + kLineEnd + rule + kLineEnd;
}

void WriteLogLine(const std::string& logPath, const std::string& line) {
    LogWriter log(logPath);
    log.WriteLine(line);
    log.Close();
}

void StartLog(const std::string& logPath, const std::string& line) {
    const bool exists = FileExists(logPath);
    OutputFile file(logPath, exists ? OutputFile::Mode::AppendExisting : OutputFile::Mode::CreateOrTruncate);
    if (!exists) file.Write(LogBanner());
    file.Write(std::string(" ") + kLineEnd + line + kLineEnd);
    file.Close();
}

LogWriter::LogWriter(const std::string& logPath) : file_(logPath, OutputFile::Mode::AppendExisting) {}

void LogWriter::WriteLine(const std::string& line) {
    // The line and its end in one piece: the buffer goes to the file whole,
    // so another program appending meanwhile never lands inside a line.
    line_.assign(line).append(kLineEnd);
    file_.Write(line_);
}

void LogWriter::Close() { file_.Close(); }
