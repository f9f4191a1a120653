#include "ui/mainwindow/PayeeMarks.h"

#include "core/checks/CheckTexts.h"
#include "core/exporting/LoadedDocuments.h"
#include "ui/base/ImageList.h"
#include "ui/base/TextCodec.h"


namespace {

constexpr int kMarkSize = 16;
constexpr int kMarkGap = 2;  // between a check mark and the sent mark beside it

}  // namespace

const QIcon& PayeeMarks::Icon(bool errors, bool warnings, bool sent) const {
    if (errorMark_.isNull()) errorMark_ = ErrorMarkIcon();
    if (warningMark_.isNull()) warningMark_ = WarningMarkIcon();
    if (sentMark_.isNull()) sentMark_ = SentMarkIcon();
    const QIcon& check = errors ? errorMark_ : warningMark_;
    if (!sent) return check;
    if (!errors && !warnings) return sentMark_;
    // The check mark comes first, where it stands in every other entry, and the sent mark beside it.
    QIcon& both = checkedAndSent_[errors ? 0 : 1];
    if (both.isNull()) both = MarksSideBySide(check, sentMark_, kMarkSize, kMarkGap);
    return both;
}

QVariant PayeeMarks::Of(int k, int role) const {
    const DocumentChecks& checks = documents_.Checks();
    const SentDocuments& sent = documents_.Sent();
    const RuleSet failed = checks.Failed(k);
    const int run = sent.RunOf(k);
    if (!checks.HasProblems(k) && run < 0) return QVariant();
    if (role == Qt::DecorationRole) return Icon(checks.HasErrors(k), checks.HasWarnings(k), run >= 0);
    // The mark is also text, for whoever cannot see the picture.
    if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole) return QVariant();
    const auto made = [&](const DocumentProblems& problems) {
        std::string text = ProblemsText(problems);
        if (run >= 0) text += (text.empty() ? "" : "\n") + SentMarkText(*sent.SentAt(k));
        return FromCp1251(text);
    };
    // A repeat names the other document: its text is its own.
    if (checks.Repeats().IsRepeat(k)) return made(ProblemsOf(checks, documents_.File(), k));
    const auto key = std::make_pair(failed, run);
    auto text = texts_.find(key);
    if (text == texts_.end()) text = texts_.emplace(key, made(DocumentProblems{failed, {}})).first;
    return text->second;
}
