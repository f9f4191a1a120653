#include "WholeProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

ProcessRun RunSelf(const std::vector<std::string>& arguments, bool untilFirstLine) {
    ProcessRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(self.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        dup2(channel[1], STDOUT_FILENO);
        close(channel[1]);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(channel[1]);
    if (pid < 0) {
        close(channel[0]);
        return run;
    }
    bool stopped = false;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(n));
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] == '\n') run.lineSeconds.push_back(now);
        if (untilFirstLine && !stopped && run.output.find('\n') != std::string::npos) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            stopped = true;
        }
    }
    close(channel[0]);
    int status = 0;
    rusage usage{};
    const pid_t reaped = wait4(pid, &status, 0, &usage);
    if (!stopped) run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.ok = reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

long long OwnPeakResident() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    spread.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

SideBySide CompareSideBySide(const std::vector<std::string>& a, const std::vector<std::string>& b, int runs,
                             int warmups, bool untilFirstLine) {
    SideBySide result;
    std::vector<double> wallA, wallB, ratios;
    for (int i = 0; i < warmups + runs; ++i) {
        ProcessRun runA = RunSelf(a, untilFirstLine);
        ProcessRun runB = RunSelf(b, untilFirstLine);
        result.ok = result.ok && runA.ok && runB.ok;
        if (i < warmups) continue;
        wallA.push_back(runA.wallSeconds);
        wallB.push_back(runB.wallSeconds);
        ratios.push_back(runA.wallSeconds / runB.wallSeconds);
        result.lastA.push_back(std::move(runA));
        result.lastB.push_back(std::move(runB));
    }
    result.a = SpreadOf(wallA);
    result.b = SpreadOf(wallB);
    result.ratio = SpreadOf(ratios);
    return result;
}
