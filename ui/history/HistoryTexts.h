#pragma once
// What the history window writes in its cells and lines, in 1251: a run's
// day and time in the user's formats, a run's mark, an order's mark, the
// line that counts what is shown.
#include "core/logging/TimeStamp.h"
#include "core/sentorders/HistorySearch.h"
#include "core/sentorders/SentHistory.h"

#include <string>

// "20.12.2026 10:15:02", in the user's short date and long time.
std::string RunTimeText(const LocalDateTime& when, const DateTimeFormatter& formats);
// A run's marks: "не дошло до банка" for all of its orders, "не дошли до
// банка 2 из 40" for some, with "(отмечено 21.12.2026 09:00)" after it when
// withTime; "" for none.
std::string RunMarkText(const SentHistory::Run& run, const DateTimeFormatter& formats, bool withTime);
// An order's mark: "не дошло до банка (отмечено 21.12.2026 09:00)", or "".
std::string OrderMarkText(const SentHistory::Order& order, const DateTimeFormatter& formats);
// What is shown: "Экспортов: 12, поручений: 340" or, for a search,
// "Найдено 3 поручения в 2 экспортах"; "Ничего не найдено." for nothing.
std::string ShownText(const HistoryView& view, bool searched);
