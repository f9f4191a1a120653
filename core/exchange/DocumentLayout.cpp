#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/LineKeys.h"
#include "core/exchange/OrderFields.h"

namespace {

const std::string& SectionMarker() {
    static const std::string marker = Win1251("СекцияДокумент=");
    return marker;
}

const std::string& EndMarker() {
    static const std::string marker = Win1251("КонецДокумента");
    return marker;
}

const std::string& PayeeKey() {
    static const std::string key = Win1251(kPayeeField.key);
    return key;
}

}  // namespace

DocumentLayout MeasureLayout(const ImportLines& lines) {
    DocumentLayout layout;
    const std::string& section = SectionMarker();
    const std::string& end = EndMarker();
    bool open = false;  // a document has begun and not yet ended
    const std::size_t count = lines.Count();
    for (std::size_t a = 1; a < count; ++a) {
        const std::string_view line = lines.LineUnchecked(a);
        if (StartsWith(line, section)) {
            if (open) layout.documents.back().last = a - 1;
            layout.documents.push_back({a, a});
            open = true;
            ++layout.DocCount;
            if (layout.DocStart == 0) layout.DocStart = static_cast<int>(a);
        } else if (StartsWith(line, end)) {
            if (layout.DocOffset == 0) layout.DocOffset = static_cast<int>(a) - layout.DocStart + 1;
            if (open) layout.documents.back().last = a;
            open = false;
        }
    }
    if (open) layout.documents.back().last = count - 1;
    return layout;
}

std::vector<std::string> PayeeList(const ImportLines& lines, const DocumentLayout& layout) {
    const std::string& key = PayeeKey();
    std::vector<std::string> payees;
    payees.reserve(layout.documents.size());
    for (const DocumentRange& document : layout.documents) {
        std::string_view payee;
        for (std::size_t i = document.first; i <= document.last; ++i) {
            const std::string_view line = lines.Line(i);
            if (StartsWith(line, key)) payee = line.substr(key.size());
        }
        payees.emplace_back(payee);
    }
    return payees;
}

std::string LoadedLogLine(int docCount) {
    return Win1251(" - загружено ") + std::to_string(docCount) + Win1251(" платежных документов");
}
