#include "core/logging/LogStatus.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/FileSystem.h"

bool LogNeedsArchiving(std::uint64_t sizeBytes, int logSizeKb) {
    const std::int64_t limit = static_cast<std::int64_t>(logSizeKb) * 1024;
    if (limit < 0) return true;
    return sizeBytes > static_cast<std::uint64_t>(limit);
}

std::string LogSizeText(std::uint64_t sizeBytes) {
    return Win1251("  Размер log-файла ") + Counted(static_cast<long long>(sizeBytes), nouns::kByte);
}

LogStatusTexts ReadLogStatus(const std::string& logPath, int logSizeKb) {
    LogStatusTexts texts;
    std::uint64_t size = 0;
    if (FileExists(logPath)) {
        size = FileSizeOf(logPath);
        texts.size = LogSizeText(size);
    }
    if (LogNeedsArchiving(size, logSizeKb)) texts.advice = Win1251("  Рекомендуется заархивировать log-файл!");
    return texts;
}
