#pragma once
// What the user looks for in the history of exports: the text typed in the
// search box, found in any run by an order's number, its payee's name, the
// payee's INN or account, or its amount; and a range of days that narrows
// the runs. A search goes once through the orders of the runs in the range.
#include "core/checks/CalendarDate.h"
#include "core/sentorders/SentHistory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text typed, read every way an order can be looked for (1251):
//   - the number: the whole number, a "№" before it or not ("12" finds № 12, not № 112);
//   - the payee's name: any part of it, small and capital letters alike, Ё as Е;
//   - the INN or the account: four digits or more, any part of either;
//   - the amount: the amount itself, written as the user writes it
//     ("1500", "1500.00", "1 500,00").
class HistoryQuery {
public:
    explicit HistoryQuery(std::string_view typed);
    bool Empty() const { return lowered_.empty(); }
    bool Finds(const SentHistory::Order& order) const;

private:
    std::string lowered_;  // the text trimmed, its letters small
    std::string number_;   // the same without a "№" before it
    std::string digits_;   // four digits or more and nothing else but spaces: the digits alone; else ""
    std::optional<std::int64_t> kopecks_;  // the text read as an amount
};

struct HistoryFilter {
    std::optional<CalendarDate> from, to;  // the runs of these days and those between; none: no bound
    std::string text;                      // typed in the search box (1251); "" for none
};

// What the history window shows for a filter.
struct HistoryView {
    std::vector<int> runs;   // the runs in the range that hold what the text finds, newest first
    std::vector<int> found;  // of each of them: how many of its orders the text finds (all of them without a text)
    // Of every order of the history, whether the text finds it; empty without a text.
    std::vector<std::uint8_t> finds;
    int foundOrders = 0;  // in all the runs shown
};
HistoryView ViewHistory(const SentHistory& history, const HistoryFilter& filter);

// The orders of run the view shows, in the run's order: those the text finds, or all of them.
std::vector<int> OrdersShown(const SentHistory& history, const HistoryView& view, int run);
