#include "core/checks/LoadAhead.h"

#include <atomic>
#include <system_error>
#include <thread>

struct LoadAhead::Work {
    std::string path;
    CalendarDate today;
    LoadedFile file;
    DocumentChecks checks;
    bool loaded = false;
    std::atomic<bool> ended{false};  // the thread has written everything it writes
    std::thread thread;

    Work(const std::string& path_, const CalendarDate& today_) : path(path_), today(today_), checks(today_) {}
    ~Work() { Wait(); }
    void Run() {
        try {
            file.Load(path, checks.Pass());
            loaded = true;
        } catch (...) {
            // Dropped: the window's own load meets the error again and tells it.
        }
        ended.store(true, std::memory_order_release);
    }
    void Wait() {
        if (thread.joinable()) thread.join();
    }
};

LoadAhead::LoadAhead() = default;
LoadAhead::LoadAhead(LoadAhead&&) noexcept = default;
LoadAhead& LoadAhead::operator=(LoadAhead&&) noexcept = default;
LoadAhead::~LoadAhead() = default;

LoadAhead::LoadAhead(const std::string& path, const CalendarDate& today)
    : work_(std::make_unique<Work>(path, today)) {
    try {
        work_->thread = std::thread([work = work_.get()] { work->Run(); });
    } catch (const std::system_error&) {
        work_.reset();  // no thread to spare: the window loads as always
    }
}

void LoadAhead::Wait() {
    if (work_) work_->Wait();
}

int LoadAhead::DocumentsLoaded() const {
    if (!work_ || !work_->ended.load(std::memory_order_acquire) || !work_->loaded) return -1;
    return work_->file.DocCount();
}

bool LoadAhead::TakeInto(const std::string& path, const CalendarDate& today, LoadedFile& file,
                         DocumentChecks& checks) {
    if (!work_) return false;
    std::unique_ptr<Work> work = std::move(work_);
    work->Wait();
    // IsCurrentFor: a load of path, and the file as it was read.
    const bool same = work->loaded && work->today == today && work->file.IsCurrentFor(path);
    if (!same) return false;  // work and all it read go back here
    file = std::move(work->file);
    checks = std::move(work->checks);
    return true;
}
