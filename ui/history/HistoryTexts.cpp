#include "ui/history/HistoryTexts.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/sentorders/NotReachedMarks.h"


std::string RunTimeText(const LocalDateTime& when, const DateTimeFormatter& formats) {
    return formats.ShortDate(when) + " " + formats.LongTime(when);
}

std::string RunMarkText(const SentHistory::Run& run, const DateTimeFormatter& formats, bool withTime) {
    if (run.notReached == 0) return {};
    const std::string when = withTime ? Win1251(" (отмечено ") + MarkedAtText(run.lastMarkedAt, formats) + ")" : "";
    if (run.notReached == run.orders) return Win1251("не дошло до банка") + when;
    return Win1251(run.notReached == 1 ? "не дошло до банка " : "не дошли до банка ") +
           CountText(run.notReached) + Win1251(" из ") + CountText(run.orders) + when;
}

std::string OrderMarkText(const SentHistory::Order& order, const DateTimeFormatter& formats) {
    if (!order.notReached) return {};
    return NotReachedMarkText(order.markedAt, formats);
}

std::string ShownText(const HistoryView& view, bool searched) {
    if (view.runs.empty()) return Win1251(searched ? "Ничего не найдено." : "За эти дни экспортов нет.");
    const auto runs = static_cast<long long>(view.runs.size());
    if (searched)
        return Win1251("Найдено ") + Counted(view.foundOrders, nouns::kOrder) + Win1251(" в ") +
               Counted(runs, nouns::kExportRun, GrammaticalCase::Prepositional);
    return Win1251("Экспортов: ") + CountText(runs) + Win1251(", поручений: ") + CountText(view.foundOrders);
}
