/*
 * Finds orders in the history of exports by a typed text and a range of days. HistoryQuery reads
 * the text once into several forms, and Finds tries them on one order at a time. ViewHistory picks
 * the runs in the range, searches their orders, on several threads when there are many, and keeps
 * a flag for each order of the history. OrdersShown later reads those flags for one run, so it
 * needs the view made from the same history.
 */
#include "core/sentorders/HistorySearch.h"

#include "core/base/OnThreads.h"
#include "core/base/Trim.h"
#include "core/checks/Digits.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned char kNoBreakSpace = 0xA0;
// A search of more orders than this goes on more threads than one, up to eight.
constexpr std::size_t kOrdersPerThread = 50000;
constexpr int kMostThreads = 8;
constexpr char kNumeroSign = '\xB9';

// Each 1251 byte as a small letter, Ё and ё as е, so that a name is found however it is written.
const std::array<unsigned char, 256>& SmallLetters() {
    // Built on first use; the language makes this initialization happen once even when several
    // threads arrive together.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> small{};
        for (int c = 0; c < 256; ++c) small[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c) small[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
        // Russian capitals lie 32 below their small letters in 1251: 0xC0 becomes 0xE0, 0xDF
        // becomes 0xFF.
        for (int c = 0xC0; c <= 0xDF; ++c) small[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
        small[0xA8] = small[0xB8] = 0xE5;  // Ё, ё
        return small;
    }();
    return table;
}

std::string Lowered(std::string_view text) {
    const auto& small = SmallLetters();
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(small[static_cast<unsigned char>(c)]);
    return lowered;
}

// Only text is folded here; lowered must already have gone through Lowered, or its capitals would
// match nothing.
bool SameLowered(std::string_view text, std::string_view lowered) {
    if (text.size() != lowered.size()) return false;
    const auto& small = SmallLetters();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (small[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(lowered[i])) return false;
    return true;
}

// lowered must not be empty, as its first byte is read; Finds sees to that by returning early for
// an empty query. Comparing the first byte before the rest spares most positions a full
// comparison.
bool ContainsLowered(std::string_view text, std::string_view lowered) {
    if (lowered.size() > text.size()) return false;
    const auto& small = SmallLetters();
    const auto first = static_cast<unsigned char>(lowered[0]);
    for (std::size_t at = 0; at + lowered.size() <= text.size(); ++at)
        if (small[static_cast<unsigned char>(text[at])] == first && SameLowered(text.substr(at, lowered.size()), lowered))
            return true;
    return false;
}

bool IsSpace(char c) { return c == ' ' || static_cast<unsigned char>(c) == kNoBreakSpace; }

// An amount as a user writes it: digits in groups or not, a comma or a point and up to two digits after it.
std::optional<std::int64_t> AmountTyped(std::string_view text) {
    std::string roubles, kopecks;
    bool point = false;
    // Spaces are skipped anywhere before the separator, without checking the groups; after it, a
    // space or a second separator makes the text no amount.
    for (const char c : text) {
        if (IsDigit(c)) {
            (point ? kopecks : roubles) += c;
        } else if ((c == ',' || c == '.') && !point) {
            point = true;
        } else if (!(IsSpace(c) && !point)) {
            return std::nullopt;
        }
    }
    // Fifteen digits of roubles times 100 stay well within 64 bits. "1500," and ",50" are refused,
    // and so is "1.500", with three digits after the point.
    if (roubles.empty() || roubles.size() > 15 || kopecks.size() > 2 || (point && kopecks.empty())) return std::nullopt;
    // One digit after the separator means tens of kopecks: "1 500,5" gives 1500 * 100 + 5 * 10 =
    // 150050.
    return DigitsValue(roubles) * 100 + (kopecks.empty() ? 0 : DigitsValue(kopecks) * (kopecks.size() == 1 ? 10 : 1));
}

// Four digits or more, spaces between them or not: the digits alone.
std::string DigitsTyped(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (IsDigit(c))
            digits += c;
        else if (!IsSpace(c))
            return {};
    }
    // Shorter runs of digits are dropped, since they would turn up inside far too many INNs and
    // accounts.
    return digits.size() >= 4 ? digits : std::string();
}

bool InRange(const LocalDateTime& when, const HistoryFilter& filter) {
    // Whole days are compared, so the time of the run does not matter and both bounds are
    // included.
    const long long day = DayNumber(CalendarDate{when.year, when.month, when.day});
    return (!filter.from || day >= DayNumber(*filter.from)) && (!filter.to || day <= DayNumber(*filter.to));
}

}  // namespace

HistoryQuery::HistoryQuery(std::string_view typed) {
    const std::string_view text = TrimmedControls(typed);
    lowered_ = Lowered(text);
    std::string_view number = text;
    // "№ 12" leaves "12" as the number, while lowered_ keeps the sign for the search by name. With
    // the sign in it the text is neither digits nor an amount.
    if (!number.empty() && number[0] == kNumeroSign) number = TrimmedControls(number.substr(1));
    number_ = Lowered(number);
    digits_ = DigitsTyped(text);
    kopecks_ = AmountTyped(text);
}

bool HistoryQuery::Finds(const SentHistory::Order& order) const {
    if (Empty()) return true;
    // number_ is empty when only "№" was typed; without this test it would match orders that have
    // no number.
    if (!number_.empty() && SameLowered(order.number, number_)) return true;
    // The first test is needed because two empty optionals compare equal: any text that is no
    // amount would find every order with an unreadable one.
    if (kopecks_ && order.kopecks == kopecks_) return true;
    if (!digits_.empty() &&
        (order.payeeInn.find(digits_) != std::string_view::npos ||
         order.payeeAccount.find(digits_) != std::string_view::npos))
        return true;
    return ContainsLowered(order.payee, lowered_);
}

HistoryView ViewHistory(const SentHistory& history, const HistoryFilter& filter) {
    HistoryView view;
    const HistoryQuery query(filter.text);
    const std::vector<SentHistory::Run>& runs = history.Runs();
    // Holds indexes into runs; found runs parallel to it, place by place.
    std::vector<int> inRange;  // newest first
    std::size_t orders = 0;
    for (int r = static_cast<int>(runs.size()) - 1; r >= 0; --r)
        if (InRange(runs[static_cast<std::size_t>(r)].when, filter)) {
            inRange.push_back(r);
            orders += static_cast<std::size_t>(runs[static_cast<std::size_t>(r)].orders);
        }
    std::vector<int> found(inRange.size());
    if (query.Empty()) {
        // Without a text nothing is read from the orders: the count comes from the run, and finds
        // stays empty, which OrdersShown takes to mean all of them.
        for (std::size_t i = 0; i < inRange.size(); ++i) found[i] = runs[static_cast<std::size_t>(inRange[i])].orders;
    } else {
        // A search of many orders goes on several threads, each through a stretch of the runs, into places of its own.
        view.finds.assign(static_cast<std::size_t>(history.OrderCount()), 0);
        // A run is never split between threads, so more threads than runs would be idle; max keeps
        // the limit at one when no run is in the range.
        const int threads = std::min(ThreadsWorthFor(orders, kOrdersPerThread, kMostThreads),
                                     std::max(static_cast<int>(inRange.size()), 1));
        RunEachOnThreads(threads, [&](int piece) {
            // The stretches meet without gap or overlap: ten runs on four threads give 0-2, 2-5,
            // 5-7 and 7-10, the end not included.
            const std::size_t first = inRange.size() * static_cast<std::size_t>(piece) / static_cast<std::size_t>(threads);
            const std::size_t end = inRange.size() * static_cast<std::size_t>(piece + 1) / static_cast<std::size_t>(threads);
            for (std::size_t at = first; at < end; ++at) {
                const int r = inRange[at];
                const SentHistory::Run& run = runs[static_cast<std::size_t>(r)];
                for (int i = run.firstOrder; i < run.firstOrder + run.orders; ++i)
                    if (query.Finds(history.ReadOrder(i, r))) {
                        // No lock is needed, since each order has its own byte and each run its
                        // own counter. A std::vector<bool> would pack several orders into one byte
                        // and break this.
                        view.finds[static_cast<std::size_t>(i)] = 1;
                        ++found[at];
                    }
            }
        });
    }
    for (std::size_t i = 0; i < inRange.size(); ++i) {
        // A run with no finds is dropped only when a text was typed; without one, even a run of no
        // orders is listed.
        if (found[i] == 0 && !query.Empty()) continue;
        view.runs.push_back(inRange[i]);
        view.found.push_back(found[i]);
        view.foundOrders += found[i];
    }
    return view;
}

std::vector<int> OrdersShown(const SentHistory& history, const HistoryView& view, int run) {
    std::vector<int> shown;
    // run is not checked, so it must be a valid index into history.Runs().
    const SentHistory::Run& of = history.Runs()[static_cast<std::size_t>(run)];
    shown.reserve(static_cast<std::size_t>(of.orders));
    for (int i = of.firstOrder; i < of.firstOrder + of.orders; ++i)
        if (view.finds.empty() || view.finds[static_cast<std::size_t>(i)]) shown.push_back(i);
    return shown;
}
