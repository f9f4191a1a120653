/*
 * Holds the steps that writers of the journal share: taking its lock, checking what was read,
 * writing lines into the new copy, and telling of failures. A writer is to hold the lock from
 * reading the journal until its replacement is done, or another program's lines could be lost in
 * between. Failures while writing lines are left to the caller, who turns them into text with
 * CaughtJournalFailure.
 */
#include "core/sentorders/JournalRewrite.h"

#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/logging/LogFile.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// A line read is in the program's form already unless it is an order's line
// of version 1, which gets its empty payee; the others go out as they are,
// so that a journal of millions of lines is not made anew line by line.
void WriteLine(FileReplacement& journal, const SentJournalLine& line, bool ofVersion1) {
    if (ofVersion1 && line.kind == SentJournalLine::Kind::Order) {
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

// The form is looked at only when the reading itself reported no problem.
std::string JournalReadProblem(const SentJournalBytes& read) {
    return read.problem.empty() ? SentJournalFormProblem(read.bytes.view()) : read.problem;
}

// Has to agree with what WriteLine puts out, or sizes reckoned from it would be wrong; the 2 is
// for kLineEnd.
std::uint64_t WrittenLineBytes(const SentJournalLine& line) {
    if (line.kind == SentJournalLine::Kind::Order) return SentOrderLineBytes(line.payee, line.key);
    return line.line.size() + 2;
}

int WriteJournalLines(FileReplacement& journal, std::string_view before, bool anyMarks,
                      const std::vector<NotReachedMark>& added,
                      const std::function<bool(const SentJournalLine& line)>& kept) {
    const bool ofVersion1 = SentJournalVersionOf(before) == 1;
    journal.Write(SentJournalHead());
    // anyMarks must be true if before holds any mark: the last pass skips marks, so they would
    // otherwise be lost.
    if (anyMarks)
        ForEachSentJournalLine(before, [&](const SentJournalLine& line) {
            if (line.kind == SentJournalLine::Kind::NotReached && kept(line)) WriteLine(journal, line, ofVersion1);
        });
    for (const NotReachedMark& mark : added) {
        journal.Write(NotReachedLine(mark));
        journal.Write(kLineEnd);
    }
    // Only this pass gives the count of damaged lines; adding that of the marks' pass would count
    // them twice.
    return ForEachSentJournalLine(before, [&](const SentJournalLine& line) {
        if (line.kind != SentJournalLine::Kind::NotReached && kept(line)) WriteLine(journal, line, ofVersion1);
    });
}

void WriteOrderLines(FileReplacement& journal, const LocalDateTime& run,
                     const std::function<void(const std::function<void(std::string_view entry)>& take)>& eachEntry) {
    // An entry "payee;key" becomes "run;payee;key". The callback below refers to this string, so
    // eachEntry must make its calls before it returns and not keep take.
    const std::string lead = SentRunText(run) + ";";
    eachEntry([&](std::string_view entry) {
        journal.Write(lead);
        journal.Write(entry);
        if (entry.find(';') == std::string_view::npos) journal.Write(";");  // a payee with no key
        journal.Write(kLineEnd);
    });
}

FailureText CaughtJournalFailure() {
    try {
        // Raises the failure being handled again so that the handlers below can sort it by type;
        // with none in hand, this ends the program through std::terminate. FileError is tried
        // first to keep its advice on what to do.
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
    // Without notes the log is not even opened.
    if (notes.empty()) return {};
    try {
        LogWriter log(logPath);
        // Taken once, so all the notes of a call bear the same time.
        const std::string stamp = timeStamp();
        for (const std::string& note : notes) log.WriteLine(stamp + note);
        // Closed inside the try, so that a failure raised here is also returned as text.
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
