#pragma once
// The problems of the document the details grid shows, in words, one a line,
// under the grid; hidden when it has none. Reached by Tab, read out on focus
// and its text selectable, so that the problems need neither the mouse nor a
// tooltip.
#include "core/checks/CheckTexts.h"

#include <QLabel>

class ProblemsList : public QLabel {
    Q_OBJECT
public:
    explicit ProblemsList(QWidget* parent = nullptr);

    // In the colour of the gravest, as the grid's rows.
    void ShowProblems(const DocumentProblems& problems);
};
