#pragma once
// Work run in a child process of the test (fork), to be killed at a moment
// of the test's choosing: the kill tests of the journal's writers.
#ifndef _WIN32
#include <sys/types.h>

#include <functional>

// Forks a child that runs work and ends with its exit status, and returns
// once the child has begun (or -1 when no child could be made).
pid_t StartInChild(const std::function<int()>& work);

// Waits for the child to end; true where it exited with status 0.
bool ChildSucceeded(pid_t child);
#endif
