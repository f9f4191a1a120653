/*
 * Builds the same PaymentRegister that a loaded file gives, but from one run of the journal. A
 * single pass over the run's orders makes the rows and gathers the total, the distinct payer
 * accounts and the sum of the orders marked as not reached; the heading and closing texts are then
 * written from these, so they must come after the loop.
 */
#include "core/register/RunRegister.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/exchange/PaymentOrder.h"
#include "core/register/AmountInWords.h"
#include "core/sentorders/NotReachedMarks.h"

#include <algorithm>

namespace {

RegisterRow RowOf(int i, const SentHistory::Order& order, const DateTimeFormatter& formats) {
    RegisterRow row;
    // The index counts through the whole history, not the run: a run whose firstOrder is 40 has
    // its first row at document 40.
    row.document = i;
    row.number = std::string(order.number);
    row.date = ShownDate(order.date);
    row.payee = std::string(order.payee);
    row.payeeInn = std::string(order.payeeInn);
    row.payeeAccount = std::string(order.payeeAccount);
    // An amount that could not be read as kopecks is shown as it was written.
    row.amount = order.kopecks ? AmountText(*order.kopecks) : std::string(order.amount);
    if (order.notReached)
        row.notes.push_back({RowNote::Kind::Remark, NotReachedMarkText(order.markedAt, formats)});
    return row;
}

}  // namespace

PaymentRegister MakeRunRegister(const SentHistory& history, int run, const LocalDateTime& madeAt,
                                const DateTimeFormatter& formats) {
    // at() raises std::out_of_range for a run that does not exist; a negative one becomes a huge
    // index and is refused as well.
    const SentHistory::Run& of = history.Runs().at(static_cast<std::size_t>(run));
    PaymentRegister reg;
    reg.scope = RegisterScope::AllDocuments;
    reg.fileDocuments = of.orders;
    reg.title = Win1251("Реестр платежных поручений экспорта ") + formats.ShortDate(of.when) + " " +
                formats.LongTime(of.when);
    reg.footer = reg.title;
    std::vector<std::string> payers;
    NotReachedOrders notReached;
    reg.rows.reserve(static_cast<std::size_t>(of.orders));
    for (int i = of.firstOrder; i < of.firstOrder + of.orders; ++i) {
        const SentHistory::Order order = history.ReadOrder(i, run);
        reg.rows.push_back(RowOf(i, order, formats));
        reg.total.Add(order.kopecks);
        // Each account is kept once, in the order it first appears, which is also the order the
        // heading names them in.
        if (std::find(payers.begin(), payers.end(), order.payerAccount) == payers.end())
            payers.emplace_back(order.payerAccount);
        // Marked orders stay in the rows and in the register's total; this second sum only feeds
        // the heading.
        if (!order.notReached) continue;
        ++notReached.orders;
        if (order.kopecks)
            notReached.sum.Add(*order.kopecks);
        else
            ++notReached.unreadAmounts;
    }
    // Keeps the heading short: of seven payer accounts, five are named and " и еще 2" follows.
    constexpr std::size_t kPayersNamed = 5;
    std::string accounts;
    for (std::size_t p = 0; p < payers.size() && p < kPayersNamed; ++p) accounts += (p ? ", " : "") + payers[p];
    if (payers.size() > kPayersNamed)
        accounts += Win1251(" и еще ") + CountText(static_cast<long long>(payers.size() - kPayersNamed));
    // A run without orders takes the plural caption with nothing after it.
    reg.heading.push_back(Win1251(payers.size() == 1 ? "Р/с плательщика: " : "Р/с плательщиков: ") + accounts);
    reg.heading.push_back(Win1251("Файл для банка: ") +
                          (of.bankFile.empty() ? Win1251("в журнале не указан") : of.bankFile));
    reg.scopeText = Win1251("экспорт ") + RunNamed(of.when) + " (" + Counted(of.orders, nouns::kOrder) + ")";
    // madeAt is used here alone; the title carries the time of the run, so registers of one run
    // made on different days share a title.
    reg.heading.push_back(Win1251("Составлен по журналу экспортированных поручений ") + formats.ShortDate(madeAt) +
                          Win1251(": банк получателя и назначение платежа в журнале не хранятся."));
    if (notReached.orders > 0)
        reg.heading.push_back(Win1251("Отмечены как не дошедшие до банка: ") + OrdersAndSum(notReached));
    reg.totalText = Win1251("Итого: ") + Counted(reg.total.documents, nouns::kPaymentDocument) +
                    Win1251(" на сумму ") + reg.total.sum.Text() + Win1251(" руб.");
    reg.totalInWords = Win1251("Сумма прописью: ") + AmountInWords(reg.total.sum);
    if (reg.total.unreadAmounts > 0)
        reg.leftOutText = Win1251("Не вошли в сумму поручения, сумма которых не число: ") +
                          CountText(reg.total.unreadAmounts) + ".";
    return reg;
}
