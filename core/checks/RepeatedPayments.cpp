#include "core/checks/RepeatedPayments.h"

#include "core/base/Trim.h"
#include "core/checks/Amounts.h"
#include "core/exchange/PaymentOrder.h"

#include <algorithm>
#include <cstring>

namespace {

using O = TPaymentOrder;

std::string_view Value(const OrderValues& values, std::string TPaymentOrder::*member) {
    return TrimmedControls(values[RowOf(member)]);
}

// The date as the bank record writes it, ddmmyyyy.
std::string_view KeptDate(const OrderValues& values, char (&kept)[8]) {
    return TrimmedControls(std::string_view(kept, StoreDate(values[RowOf(&O::DocDate)], kept)));
}

// The hash with a value mixed in, eight bytes at a time: a purpose is up to 210 of them.
std::uint64_t Mixed(std::uint64_t hash, std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 29;
    }
    std::uint64_t word = 0;
    if (left > 0) std::memcpy(&word, at, left);
    // The value's length goes in as well, so that "ab"+"c" and "a"+"bc" differ.
    hash = (hash ^ word ^ (static_cast<std::uint64_t>(text.size()) << 56)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

std::uint64_t NotZero(std::uint64_t hash) { return hash == 0 ? 1 : hash; }

}  // namespace

RepeatFingerprints FingerprintsOf(const OrderValues& values, const std::optional<std::int64_t>& kopecks) {
    RepeatFingerprints prints;
    constexpr std::uint64_t kStart = 0xCBF29CE484222325ull;
    const std::string_view payeeAccount = Value(values, &O::PayeeAccount);
    if (!payeeAccount.empty() && kopecks) {
        char amount[sizeof(std::int64_t)];
        std::memcpy(amount, &*kopecks, sizeof amount);
        prints.payment = NotZero(Mixed(Mixed(Mixed(kStart, payeeAccount), std::string_view(amount, sizeof amount)),
                                       Value(values, &O::Purpose)));
    }
    char kept[8];
    const std::string_view number = Value(values, &O::Number), date = KeptDate(values, kept);
    if (!number.empty() && !date.empty())
        prints.numberAndDate =
            NotZero(Mixed(Mixed(Mixed(kStart ^ 1, number), date), Value(values, &O::PayerAccount)));
    return prints;
}

bool AreRepeats(const OrderValues& a, const OrderValues& b, RepeatKind kind) {
    const auto same = [&](std::string O::*member) { return Value(a, member) == Value(b, member); };
    if (kind == RepeatKind::SamePayment) {
        // The amounts as sums of money: "100" and "100.00" are the same amount.
        const std::optional<std::int64_t> amount = KopecksOf(Value(a, &O::Amount));
        return amount && amount == KopecksOf(Value(b, &O::Amount)) && same(&O::PayeeAccount) && same(&O::Purpose);
    }
    char keptA[8], keptB[8];
    return same(&O::Number) && KeptDate(a, keptA) == KeptDate(b, keptB) && same(&O::PayerAccount);
}

void RepeatedPayments::Find(const std::vector<RepeatFingerprints>& fingerprints,
                            const std::function<bool(int a, int b, RepeatKind kind)>& same) {
    payment_ = {};
    numberAndDate_ = {};
    const std::size_t count = fingerprints.size();
    // Open addressing: a slot holds 1 + the first document of a group.
    const std::size_t slots = [&] {
        std::size_t n = 16;
        while (n < count * 2) n *= 2;
        return n;
    }();
    std::vector<std::int32_t> table(slots);
    bool any = false;
    for (const RepeatKind kind : {RepeatKind::SamePayment, RepeatKind::SameNumberAndDate}) {
        std::fill(table.begin(), table.end(), 0);
        std::vector<std::int32_t> others(count, -1);
        const auto printOf = [&](std::size_t k) {
            return kind == RepeatKind::SamePayment ? fingerprints[k].payment : fingerprints[k].numberAndDate;
        };
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint64_t print = printOf(k);
            if (print == 0) continue;
            for (std::size_t i = static_cast<std::size_t>(print) & (slots - 1);; i = (i + 1) & (slots - 1)) {
                if (table[i] == 0) {
                    table[i] = static_cast<std::int32_t>(k) + 1;
                    break;
                }
                const auto first = static_cast<std::size_t>(table[i] - 1);
                if (printOf(first) != print || !same(static_cast<int>(first), static_cast<int>(k), kind)) continue;
                others[k] = static_cast<std::int32_t>(first);
                if (others[first] < 0) others[first] = static_cast<std::int32_t>(k);
                any = true;
                break;
            }
        }
        (kind == RepeatKind::SamePayment ? payment_ : numberAndDate_) = std::move(others);
    }
    if (!any) {
        payment_ = {};  // no document repeats another: no memory a document
        numberAndDate_ = {};
    }
}

int RepeatedPayments::OtherOf(int k, RepeatKind kind) const {
    const std::vector<std::int32_t>& others = Others(kind);
    return k >= 0 && static_cast<std::size_t>(k) < others.size() ? others[static_cast<std::size_t>(k)] : -1;
}

int RepeatedPayments::GroupOf(int k, RepeatKind kind) const {
    const int other = OtherOf(k, kind);
    return other < 0 ? -1 : std::min(k, other);
}
