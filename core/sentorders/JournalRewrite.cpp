#include "core/sentorders/JournalRewrite.h"

#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/logging/LogFile.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

void WriteLine(FileReplacement& journal, const SentJournalLine& line) {
    // An order's line is written in the program's version (a line of version 1 gets its empty payee).
    if (line.kind == SentJournalLine::Kind::Order) {
        journal.Write(SentOrderLine(line.run, line.payee, line.key));
    } else {
        journal.Write(line.line);
    }
    journal.Write(kLineEnd);
}

}  // namespace

std::string SentJournalLockPath(const std::string& journalPath) { return journalPath + ".lock"; }

FileLock LockSentJournal(const std::string& journalPath) {
    FileLock lock;
    if (!lock.Take(SentJournalLockPath(journalPath), std::chrono::seconds(kSentJournalLockWaitSeconds)))
        throw FileError("File in use", journalPath, FileFault::InUse);
    return lock;
}

std::string JournalReadProblem(const SentJournalBytes& read) {
    return read.problem.empty() ? SentJournalFormProblem(read.bytes.view()) : read.problem;
}

std::uint64_t WrittenLineBytes(const SentJournalLine& line) {
    if (line.kind == SentJournalLine::Kind::Order) return SentOrderLineBytes(line.payee, line.key);
    return line.line.size() + 2;
}

int WriteJournalLines(FileReplacement& journal, std::string_view before, bool anyMarks,
                      const std::vector<NotReachedMark>& added,
                      const std::function<bool(const SentJournalLine& line)>& kept) {
    journal.Write(SentJournalHead());
    if (anyMarks)
        ForEachSentJournalLine(before, [&](const SentJournalLine& line) {
            if (line.kind == SentJournalLine::Kind::NotReached && kept(line)) WriteLine(journal, line);
        });
    for (const NotReachedMark& mark : added) {
        journal.Write(NotReachedLine(mark));
        journal.Write(kLineEnd);
    }
    return ForEachSentJournalLine(before, [&](const SentJournalLine& line) {
        if (line.kind != SentJournalLine::Kind::NotReached && kept(line)) WriteLine(journal, line);
    });
}

FailureText CaughtJournalFailure() {
    try {
        throw;
    } catch (const FileError& error) {
        return FileFailureText(ProgramFile::SentJournal, FileUse::Writing, error);
    } catch (const std::exception& error) {
        return FailureText{FailureTextOf(error).statement, {}};
    } catch (...) {
        return FailureText{UnknownFailureText().statement, {}};
    }
}

std::string WriteJournalLogNotes(const std::string& logPath, const std::function<std::string()>& timeStamp,
                                 const std::vector<std::string>& notes) {
    if (notes.empty()) return {};
    try {
        LogWriter log(logPath);
        const std::string stamp = timeStamp();
        for (const std::string& note : notes) log.WriteLine(stamp + note);
        log.Close();
        return {};
    } catch (const FileError& error) {
        return FileFailureText(ProgramFile::Log, FileUse::Writing, error).statement;
    } catch (const std::exception& error) {
        return FailureTextOf(error).statement;
    } catch (...) {
        return UnknownFailureText().statement;
    }
}
