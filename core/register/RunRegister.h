#pragma once
// The register of payments of a run the journal holds, for the archive: its
// orders as the history shows them (number, date, payee, the payee's INN and
// account, amount), those marked as not reaching the bank noted as such, and
// what they come to, in figures and in words, on the register's own pages.
// The journal keeps neither the payee's bank nor the purpose: their columns
// stay empty, and the heading says so.
#include "core/logging/TimeStamp.h"
#include "core/register/PaymentRegister.h"
#include "core/sentorders/SentHistory.h"

// The register of run (an index into history.Runs()), made at madeAt; formats write its dates.
PaymentRegister MakeRunRegister(const SentHistory& history, int run, const LocalDateTime& madeAt,
                                const DateTimeFormatter& formats);
