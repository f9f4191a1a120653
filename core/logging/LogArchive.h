#pragma once
// Archives of the log: plain copies beside it, named by the local date and
// time as "yymmddhhnnss.tmp".
#include "core/logging/TimeStamp.h"

#include <string>

std::string ArchiveFileName(const LocalDateTime& when);
