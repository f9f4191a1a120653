#pragma once
// Documents of one file that are the same payment, which in 1С comes of an
// order copied and not changed: the same payee's account, amount and
// purpose, or the same number and date from the same payer's account. They
// are found as the file loads, in one pass: each document leaves a
// fingerprint of each kind (on the checks' threads), the fingerprints meet
// in a table, and only documents whose fingerprints meet are compared
// value by value, so that no pair of documents is ever compared in vain.
#include "core/exchange/DocumentValues.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum class RepeatKind : std::uint8_t { SamePayment, SameNumberAndDate };

// A document's fingerprints; 0 where it has none of that kind (no payee's
// account or no amount; no number or no date).
struct RepeatFingerprints {
    std::uint64_t payment = 0;
    std::uint64_t numberAndDate = 0;
};
RepeatFingerprints FingerprintsOf(const OrderValues& values, const std::optional<std::int64_t>& kopecks);

// Whether two documents are the same payment of that kind, value by value.
bool AreRepeats(const OrderValues& a, const OrderValues& b, RepeatKind kind);

class RepeatedPayments {
public:
    // Finds the repeats among the documents whose fingerprints are given,
    // same(a, b, kind) comparing two whose fingerprints meet.
    void Find(const std::vector<RepeatFingerprints>& fingerprints,
              const std::function<bool(int a, int b, RepeatKind kind)>& same);

    bool Any() const { return !payment_.empty(); }
    // The other document document k repeats in that way, for its warning:
    // the first of its group, or for the first the one after it; -1 for none.
    int OtherOf(int k, RepeatKind kind) const;
    // The first document of k's group of that kind (k itself for the first); -1 for none.
    int GroupOf(int k, RepeatKind kind) const;
    bool IsRepeat(int k) const { return OtherOf(k, RepeatKind::SamePayment) >= 0 || OtherOf(k, RepeatKind::SameNumberAndDate) >= 0; }

private:
    const std::vector<std::int32_t>& Others(RepeatKind kind) const {
        return kind == RepeatKind::SamePayment ? payment_ : numberAndDate_;
    }
    // Of each document, the other it is told to repeat; empty while no document repeats another.
    std::vector<std::int32_t> payment_, numberAndDate_;
};
