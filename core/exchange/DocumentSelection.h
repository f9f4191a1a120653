#pragma once
// Which documents the user has selected in the payee list, whose entry k is
// document k. Taken once at the start of an export run, so that the run
// writes the selection it began with.
#include <vector>

class DocumentSelection {
public:
    explicit DocumentSelection(int entryCount);

    // Selects the entries first to last, both included.
    void Select(int first, int last);

    // Whether document k's entry is selected; raises IndexError(k) when the
    // list has no entry for it.
    bool IsSelected(int k) const;

    int EntryCount() const { return static_cast<int>(selected_.size()); }

private:
    std::vector<bool> selected_;
};
