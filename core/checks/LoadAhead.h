#pragma once
// The exchange file read and its documents checked on a thread of their own,
// begun as the program starts, while the application and its windows are
// made: the window's first load then finds the work done. The window takes
// it only when it is of the very file its settings name, checked on the same
// day, and the file has not been written since it was read; otherwise the
// window loads as it always does. Whatever the load ahead raised is dropped:
// the window's own load meets it again and tells it as a load's error.
#include "core/checks/CalendarDate.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/LoadedFile.h"

#include <memory>
#include <string>

class LoadAhead {
public:
    LoadAhead();  // nothing loaded ahead
    // Begins loading the file at path, its documents checked on today.
    LoadAhead(const std::string& path, const CalendarDate& today);
    LoadAhead(LoadAhead&&) noexcept;
    LoadAhead& operator=(LoadAhead&&) noexcept;
    ~LoadAhead();  // waits for a load still going on, and drops it

    // Waits for the load to end, if one was begun (TakeInto waits itself).
    void Wait();
    // How many documents the load read, once it has ended and succeeded (so
    // that TakeInto would not wait); -1 while it goes on, where it failed, or
    // where none was begun.
    int DocumentsLoaded() const;

    // Waits for the load to end. When it succeeded, of path, checked on today,
    // and the file's size and time of writing are still those it was read
    // with, moves it into file and checks and returns true. Otherwise drops
    // it (its memory goes back before the caller loads) and returns false.
    // Only the first call can take it.
    bool TakeInto(const std::string& path, const CalendarDate& today, LoadedFile& file, DocumentChecks& checks);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
