#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentValues.h"
#include "core/exchange/LineKeys.h"

namespace {

struct Markers {
    std::string section = Win1251("СекцияДокумент=");
    std::string end = Win1251("КонецДокумента");
    std::string fileEnd = Win1251("КонецФайла");
    std::string accountSection = Win1251("СекцияРасчСчет");
    std::string accountEnd = Win1251("КонецРасчСчет");
    // Keys that only a statement's account section gives.
    std::vector<std::string> balances = {Win1251("НачальныйОстаток="), Win1251("ВсегоПоступило="),
                                         Win1251("ВсегоСписано="), Win1251("КонечныйОстаток=")};
};

const Markers& Marks() {
    static const Markers markers;
    return markers;
}

bool StartsWithAny(std::string_view line, const std::vector<std::string>& markers) {
    for (const std::string& marker : markers)
        if (StartsWith(line, marker)) return true;
    return false;
}

}  // namespace

DocumentLayout MeasureLayout(const ImportLines& lines) {
    const Markers& m = Marks();
    DocumentLayout layout;
    bool open = false;           // a document has begun and not yet ended
    bool found = false;          // a section line has been seen
    bool inAccount = false;      // inside a "СекцияРасчСчет"
    bool accountHasBalance = false;
    const std::size_t count = lines.Count();
    for (std::size_t a = 0; a < count; ++a) {
        const std::string_view line = lines.LineUnchecked(a);
        if (StartsWith(line, m.section)) {
            if (open) {
                layout.documents.back().last = a - 1;
                layout.documents.back().end = DocumentEnd::NextSection;
            }
            layout.documents.push_back({a, a, DocumentEnd::EndLine});
            open = true;
            ++layout.DocCount;
            if (!found) layout.DocStart = static_cast<int>(a);
            found = true;
            layout.hasFileEnd = false;
        } else if (StartsWith(line, m.end)) {
            if (layout.DocOffset == 0) layout.DocOffset = static_cast<int>(a) - layout.DocStart + 1;
            if (open) layout.documents.back().last = a;
            open = false;
        } else if (StartsWith(line, m.fileEnd)) {
            layout.hasFileEnd = true;
        } else if (StartsWith(line, m.accountSection)) {
            inAccount = true;
            accountHasBalance = false;
        } else if (inAccount && StartsWith(line, m.accountEnd)) {
            if (accountHasBalance) ++layout.accountSectionsWithBalances;
            inAccount = false;
        } else if (inAccount && StartsWithAny(line, m.balances)) {
            accountHasBalance = true;
        }
    }
    if (open) {
        layout.documents.back().last = count - 1;
        layout.documents.back().end = DocumentEnd::EndOfFile;
    }
    if (inAccount && accountHasBalance) ++layout.accountSectionsWithBalances;
    return layout;
}

std::vector<DocumentSummary> SummarizeDocuments(const ImportLines& lines, const DocumentLayout& layout) {
    return SummarizeDocuments(lines, layout, DocumentVisitor());
}

std::vector<std::string> PayeeList(const ImportLines& lines, const DocumentLayout& layout) {
    std::vector<std::string> payees;
    for (DocumentSummary& summary : SummarizeDocuments(lines, layout)) payees.push_back(std::move(summary.payee));
    return payees;
}

std::string LoadedLogLine(int docCount) {
    return Win1251(" - загружено ") + std::to_string(docCount) + Win1251(" платежных документов");
}
