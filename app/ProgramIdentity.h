#pragma once
// Who and where this program runs, as the lock of its program folder tells
// it to a second start, and what lets the first copy's window come forward.
// What differs between platforms is in ProgramIdentity_posix.cpp and
// ProgramIdentity_win.cpp.
#include <string>

class QWidget;

// The computer's name and the user's, in 1251 ("" where the system does not tell).
std::string ComputerName();
std::string UserName();
long long ProcessId();

// Lets the process take the foreground from this one, which the user has
// just started: Windows lets no other process bring its window in front of
// the user's, unless the foreground process allows it. Nothing elsewhere.
void AllowToComeForward(long long processId);

// Brings the window in front of the others, restored when it was minimised.
void BringForward(QWidget& window);
