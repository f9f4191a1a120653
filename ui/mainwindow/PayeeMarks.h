#pragma once
// What an entry of the payee list shows of its document beside the payee:
// the mark of the checks (an error's or a warning's) and the mark of a
// document sent before, side by side, the check's first; and their texts, as
// the entry's tooltip and for whoever cannot see the pictures. The list asks
// as it draws an entry: nothing is kept a document, and each text is made
// once for all the documents that share it (all dated last month, say).
#include "core/checks/OrderRules.h"

#include <QIcon>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>

class LoadedDocuments;

class PayeeMarks {
public:
    explicit PayeeMarks(const LoadedDocuments& documents) : documents_(documents) {}

    // What entry k shows in role (Qt::DecorationRole, Qt::ToolTipRole,
    // Qt::AccessibleDescriptionRole); nothing for a document without problems, never sent.
    QVariant Of(int k, int role) const;
    // The texts made so far are dropped: the checks or the journal have changed.
    void Forget() { texts_.clear(); }

private:
    const QIcon& Icon(bool errors, bool warnings, bool sent) const;

    const LoadedDocuments& documents_;
    // The text of each set of problems found with the run that sent the document before (-1: none).
    mutable std::map<std::pair<RuleSet, int>, QString> texts_;
    // The marks, made when first drawn; a check mark beside the sent one, for errors and for warnings.
    mutable QIcon errorMark_, warningMark_, sentMark_;
    mutable std::map<int, QIcon> checkedAndSent_;
};
