// The history of exports: the journal's runs, newest last in the core and
// with their bank files, sums and marks; an order's values; what a mark of
// chosen orders would take; the search by number, payee, INN, account or
// amount, and the range of days.
#include "core/sentorders/HistorySearch.h"
#include "core/sentorders/SentHistory.h"

#include "core/base/Cp1251.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kHead = Win1251(
    "Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
    "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n");

// Three runs, the second written before the first (a pending run confirmed later), one order marked.
const std::string kJournal =
    kHead +
    Win1251("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;12;20122026;200.50;40702810000000001234;"
            "40702810300000005678;7702000004\r\n"
            "Экспорт;20.12.2026 10:15:02;C:\\Buh\\bank.txt\r\n"
            "20.12.2026 10:15:02;ООО \"Альфа\";11;20122026;100.00;40702810000000001234;40702810300000005678;7702000004\r\n"
            "20.12.2026 10:15:02;ООО \"Бета\";12;20122026;200.50;40702810000000001234;40702810300000005678;7702000004\r\n"
            "Экспорт;19.12.2026 18:30:00;C:\\Buh\\old.txt\r\n"
            "19.12.2026 18:30:00;ИП Ёлкин;105;19122026;1500.00;40702810000000001234;40702810100000067890;772865432100\r\n"
            "22.12.2026 08:00:00;АО \"Гамма\";7;22122026;1 000;40702810000000001234;40702810900000001111;7703000001\r\n");

TEST(SentHistory, ItsRunsAreInTheOrderOfTheirTimesWithTheirBankFilesSumsAndMarks) {
    const SentHistory history = SentHistory::Parse(kJournal);
    ASSERT_EQ(history.GetState(), SentJournal::State::Read);
    EXPECT_EQ(history.DamagedLines(), 0);
    const std::vector<SentHistory::Run>& runs = history.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(SentRunText(runs[0].when), "19.12.2026 18:30:00");
    EXPECT_EQ(runs[0].bankFile, "C:\\Buh\\old.txt");
    EXPECT_EQ(runs[0].orders, 1);
    EXPECT_EQ(runs[0].sum.Text(), "1\xA0" "500,00");
    EXPECT_EQ(SentRunText(runs[1].when), "20.12.2026 10:15:02");
    EXPECT_EQ(runs[1].bankFile, "C:\\Buh\\bank.txt");
    EXPECT_EQ(runs[1].orders, 2);
    EXPECT_EQ(runs[1].sum.Text(), "300,50");
    EXPECT_EQ(runs[1].notReached, 1);
    EXPECT_EQ(SentRunText(runs[1].lastMarkedAt), "21.12.2026 09:00:00");
    EXPECT_EQ(runs[2].bankFile, "");  // its run's line is not there
    EXPECT_EQ(runs[2].unreadAmounts, 1);
    EXPECT_TRUE(runs[2].sum.IsZero());

    ASSERT_EQ(history.OrderCount(), 4);
    const SentHistory::Order order = history.OrderAt(runs[1].firstOrder + 1);
    EXPECT_EQ(order.run, 1);
    EXPECT_EQ(Cp1251ToUtf8(std::string(order.payee)), "ООО \"Бета\"");
    EXPECT_EQ(order.number, "12");
    EXPECT_EQ(order.date, "20122026");
    EXPECT_EQ(order.amount, "200.50");
    EXPECT_EQ(order.payeeAccount, "40702810300000005678");
    EXPECT_EQ(order.payeeInn, "7702000004");
    EXPECT_EQ(order.key, "12;20122026;200.50;40702810000000001234;40702810300000005678;7702000004");
    EXPECT_TRUE(order.notReached);
    EXPECT_EQ(SentRunText(order.markedAt), "21.12.2026 09:00:00");
    EXPECT_FALSE(history.OrderAt(runs[1].firstOrder).notReached);
}

TEST(SentHistory, AJournalOfVersion1IsReadAsItIsAndOneItCannotReadIsTold) {
    const SentHistory old = SentHistory::Parse(
        Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
                "19.12.2026 18:30:00;105;19122026;1500.00;40702810000000001234;40702810100000067890;7728654321\r\n"
                "19.12.2026 18:30:00;106;19122026;7.50;A;B;\r\n"
                "19.12.2026 18:30:00;damaged\r\n"));
    ASSERT_EQ(old.Runs().size(), 1u);
    EXPECT_EQ(old.Runs()[0].orders, 2);
    EXPECT_EQ(old.Runs()[0].bankFile, "");
    EXPECT_EQ(old.OrderAt(0).payee, "");
    EXPECT_EQ(old.OrderAt(0).number, "105");
    EXPECT_EQ(old.OrderAt(1).amount, "7.50");
    EXPECT_EQ(Cp1251ToUtf8(old.ProblemMessage("j")),
              "В журнале экспортированных поручений «j» 1 строка повреждена и пропущена: история показана без них.");

    const SentHistory other = SentHistory::Parse("Dear diary\r\n");
    EXPECT_FALSE(other.IsUnderstood());
    EXPECT_TRUE(other.Runs().empty());
    EXPECT_THAT(Cp1251ToUtf8(other.ProblemMessage("j")),
                ::testing::StartsWith("Журнал экспортированных поручений «j» не прочитан: это не журнал"));
    EXPECT_EQ(SentHistory::Read("/no/such/folder/sent-orders.txt").GetState(), SentJournal::State::Missing);
}

// A mark takes an order with its key: where the run sent the same order
// twice, both go, and the count and the sum say so; orders marked before are
// not counted again; all that is left of the run is a mark of the whole run.
TEST(SentHistory, AMarkOfChosenOrdersTakesEveryTimeTheRunSentThem) {
    const std::string line = "20.12.2026 10:15:02;P;";
    const SentHistory history = SentHistory::Parse(kHead + line + "1;;100.00;;;\r\n" + line + "1;;100.00;;;\r\n" +
                                                   line + "2;;5.00;;;\r\n" + line + "3;;x;;;\r\n");
    SentHistory::MarkScope scope = history.ScopeOfMark(0, {0});
    EXPECT_EQ(scope.orders, 2);
    EXPECT_EQ(scope.sum.Text(), "200,00");
    EXPECT_THAT(scope.keys, ElementsAre("1;;100.00;;;"));
    EXPECT_FALSE(scope.wholeRun);
    scope = history.ScopeOfMark(0, {0, 1, 2, 3});
    EXPECT_EQ(scope.orders, 4);
    EXPECT_EQ(scope.unreadAmounts, 1);
    EXPECT_TRUE(scope.wholeRun);

    const SentHistory marked = SentHistory::Parse(
        kHead + Win1251("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;1;;100.00;;;\r\n") + line +
        "1;;100.00;;;\r\n" + line + "2;;5.00;;;\r\n");
    scope = marked.ScopeOfMark(0, {0, 1});
    EXPECT_EQ(scope.orders, 1);  // № 1 is marked already
    EXPECT_TRUE(scope.wholeRun);
    EXPECT_EQ(marked.ScopeOfMark(0, {0}).orders, 0);
}

std::vector<std::string> RunsFound(const SentHistory& history, const HistoryFilter& filter) {
    std::vector<std::string> found;
    const HistoryView view = ViewHistory(history, filter);
    for (std::size_t i = 0; i < view.runs.size(); ++i)
        found.push_back(SentRunText(history.Runs()[static_cast<std::size_t>(view.runs[i])].when) + " " +
                        std::to_string(view.found[i]));
    return found;
}

TEST(HistorySearch, TheTextFindsOrdersByNumberPayeeInnAccountOrAmountAndNothingNearIt) {
    const SentHistory history = SentHistory::Parse(kJournal);
    const struct {
        const char* typed;  // UTF-8
        std::vector<std::string> runs;
    } cases[] = {
        {"", {"22.12.2026 08:00:00 1", "20.12.2026 10:15:02 2", "19.12.2026 18:30:00 1"}},
        {"12", {"20.12.2026 10:15:02 1"}},      // the number, whole: not № 105 or the 1 in an account
        {"№ 105", {"19.12.2026 18:30:00 1"}},
        {"10", {}},                            // no number 10, no amount 10.00, no name with it
        {"альфа", {"20.12.2026 10:15:02 1"}},   // any part of the name, small letters or capital
        {"ЕЛКИН", {"19.12.2026 18:30:00 1"}},   // Ё as Е
        {"772865432100", {"19.12.2026 18:30:00 1"}},  // the INN
        {"7702", {"20.12.2026 10:15:02 2"}},          // four digits of an INN
        {"1111", {"22.12.2026 08:00:00 1"}},          // the end of an account
        {"1 500,00", {"19.12.2026 18:30:00 1"}},      // the amount as a user writes it
        {"1500", {"19.12.2026 18:30:00 1"}},
        {"200.5", {"20.12.2026 10:15:02 1"}},
        {"200,51", {}},
        {"Дельта", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        HistoryFilter filter;
        filter.text = Win1251(c.typed);
        EXPECT_EQ(RunsFound(history, filter), c.runs);
    }
}

TEST(HistorySearch, ARangeOfDaysNarrowsTheRunsAndTheOrdersShownAreThoseFound) {
    const SentHistory history = SentHistory::Parse(kJournal);
    HistoryFilter filter;
    filter.from = CalendarDate{2026, 12, 20};
    filter.to = CalendarDate{2026, 12, 21};
    EXPECT_THAT(RunsFound(history, filter), ElementsAre("20.12.2026 10:15:02 2"));
    filter.from.reset();
    EXPECT_THAT(RunsFound(history, filter), ElementsAre("20.12.2026 10:15:02 2", "19.12.2026 18:30:00 1"));
    filter.to = CalendarDate{2026, 12, 18};
    EXPECT_THAT(RunsFound(history, filter), IsEmpty());

    filter = HistoryFilter();
    filter.text = Win1251("бета");
    const HistoryView view = ViewHistory(history, filter);
    EXPECT_EQ(view.foundOrders, 1);
    const int run = 1;
    EXPECT_THAT(OrdersShown(history, view, run), ElementsAre(history.Runs()[run].firstOrder + 1));
    EXPECT_THAT(OrdersShown(history, ViewHistory(history, HistoryFilter()), run),
                ElementsAre(history.Runs()[run].firstOrder, history.Runs()[run].firstOrder + 1));
}

}  // namespace
