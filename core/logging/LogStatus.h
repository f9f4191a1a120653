#pragma once
// What the status bar says about the log: its size, and the advice to archive
// it once it has grown past the LogSize setting.
#include <cstdint>
#include <optional>
#include <string>

struct LogStatusTexts {
    std::optional<std::string> size;  // absent when the log does not exist: the panel keeps its text
    std::string advice;               // empty clears the panel
};

// Whether a log of sizeBytes should be archived under a LogSize of logSizeKb
// kilobytes; computed in 64 bits so that every setting works.
bool LogNeedsArchiving(std::uint64_t sizeBytes, int logSizeKb);

// What the status bar says for a log of sizeBytes.
std::string LogSizeText(std::uint64_t sizeBytes);

// Reads the log's size; a log that exists but cannot be read raises the file error.
LogStatusTexts ReadLogStatus(const std::string& logPath, int logSizeKb);
