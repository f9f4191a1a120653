#pragma once
// The checks of every document of a loaded file, made while the file loads
// (as its visitor) and kept for the window: which rules each document breaks
// and the kopecks of its amount.
#include "core/checks/CalendarDate.h"
#include "core/checks/OrderRules.h"
#include "core/exchange/DocumentValues.h"

#include <cstdint>
#include <optional>
#include <vector>

class DocumentChecks {
public:
    // Checks made on the day today: the dates are judged against it.
    explicit DocumentChecks(const CalendarDate& today = CalendarDate{1970, 1, 1});

    // Checks document k; a load hands each document over once, in file order.
    void Check(int k, const DocumentValues& values);
    // Check as a load's visitor.
    DocumentVisitor Visitor();

    int Count() const { return static_cast<int>(documents_.size()); }
    // What document k breaks; nothing for a document that was not checked.
    RuleSet Failed(int k) const;
    bool HasErrors(int k) const;
    bool HasWarnings(int k) const;
    // Its amount, when it reads as one.
    std::optional<std::int64_t> Kopecks(int k) const;

    int DocumentsWithErrors() const { return withErrors_; }
    // Documents with warnings and no error.
    int DocumentsWithWarningsOnly() const { return withWarningsOnly_; }

private:
    struct Document {
        RuleSet failed = 0;
        std::int64_t kopecks = -1;  // -1: the amount does not read as one
    };
    OrderChecker checker_;
    std::vector<Document> documents_;
    int withErrors_ = 0;
    int withWarningsOnly_ = 0;
};
