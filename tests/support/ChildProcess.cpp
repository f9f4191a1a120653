/*
 * Forks a child and holds the parent on a pipe until the child is running, then judges the child
 * by its exit status.
 */
#include "support/ChildProcess.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

pid_t StartInChild(const std::function<int()>& work) {
    int started[2];
    if (pipe(started) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(started[0]);
        const char go = 'g';
        (void)!write(started[1], &go, 1);
        _exit(work());
    }
    // With the parent's own write end closed, a child that dies before writing ends the read below
    // instead of leaving it blocked.
    close(started[1]);
    char go = 0;
    if (child > 0) (void)!read(started[0], &go, 1);
    close(started[0]);
    return child;
}

bool ChildSucceeded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif
