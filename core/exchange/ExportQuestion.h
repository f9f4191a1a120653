#pragma once
// A question an export run asks before it writes anything, made here as
// plain data: the documents of the run it concerns and what it says. The
// window only asks it; what each answer does is decided here as well.
#include <string>
#include <vector>

struct ExportQuestion {
    std::vector<int> documents;  // in file order; empty: there is nothing to ask
    std::string text;            // 1251
    bool IsAsked() const { return !documents.empty(); }
};
