#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/LineKeys.h"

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
    static const std::string key = Win1251("Получатель1=");
    return key;
}

enum class Cut { AsIs, Substituted, Date };

struct OrderKey {
    const char* key;  // UTF-8 source text
    std::string TPaymentOrder::*field;
    Cut cut;
};

const OrderKey kOrderKeys[] = {
    {"Сумма=", &TPaymentOrder::Amount, Cut::AsIs},
    {"Номер=", &TPaymentOrder::Number, Cut::AsIs},
    {"Дата=", &TPaymentOrder::DocDate, Cut::Date},
    {"СекцияДокумент=", &TPaymentOrder::DocKind, Cut::AsIs},
    {"Очередность=", &TPaymentOrder::Priority, Cut::AsIs},
    {"НазначениеПлатежа=", &TPaymentOrder::Purpose, Cut::Substituted},
    {"ВидПлатежа=", &TPaymentOrder::PaymentKind, Cut::AsIs},
    {"ПлательщикИНН=", &TPaymentOrder::PayerInn, Cut::AsIs},
    {"ПлательщикКПП=", &TPaymentOrder::PayerKpp, Cut::AsIs},
    {"ПлательщикРасчСчет=", &TPaymentOrder::PayerAccount, Cut::AsIs},
    {"Плательщик1=", &TPaymentOrder::PayerName, Cut::Substituted},
    {"ПлательщикБИК=", &TPaymentOrder::PayerBic, Cut::AsIs},
    {"ПлательщикКорсчет=", &TPaymentOrder::PayerCorrAccount, Cut::AsIs},
    {"ПлательщикБанк1=", &TPaymentOrder::PayerBank, Cut::Substituted},
    {"Получатель1=", &TPaymentOrder::PayeeName, Cut::Substituted},
    {"ПолучательИНН=", &TPaymentOrder::PayeeInn, Cut::AsIs},
    {"ПолучательКПП=", &TPaymentOrder::PayeeKpp, Cut::AsIs},
    {"ПолучательРасчСчет=", &TPaymentOrder::PayeeAccount, Cut::AsIs},
    {"ПолучательБИК=", &TPaymentOrder::PayeeBic, Cut::AsIs},
    {"ПолучательКорсчет=", &TPaymentOrder::PayeeCorrAccount, Cut::AsIs},
    {"ПолучательБанк1=", &TPaymentOrder::PayeeBank, Cut::Substituted},
};

const KeyTable& OrderKeys() {
    static const KeyTable table([] {
        std::vector<std::pair<std::string, int>> keys;
        for (std::size_t i = 0; i < std::size(kOrderKeys); ++i)
            keys.emplace_back(Win1251(kOrderKeys[i].key), static_cast<int>(i));
        return keys;
    }());
    return table;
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

TPaymentOrder ParseOrder(const ImportLines& lines, const DocumentLayout& layout, int docIndex) {
    if (docIndex < 0 || static_cast<std::size_t>(docIndex) >= layout.documents.size()) throw IndexError(docIndex);
    const DocumentRange& document = layout.documents[static_cast<std::size_t>(docIndex)];
    const KeyTable& keys = OrderKeys();
    TPaymentOrder order;
    for (std::size_t i = document.first; i <= document.last; ++i) {
        const std::string_view line = lines.Line(i);
        const std::string_view key = LineKey(line);
        const int found = keys.Find(key);
        if (found != KeyTable::kNone) {
            const OrderKey& target = kOrderKeys[found];
            std::string& field = order.*target.field;
            const std::string_view value = line.substr(key.size());
            if (target.cut == Cut::Date) {
                field = StoredDate(value);
            } else {
                field.assign(value);
                if (target.cut == Cut::Substituted) ConvertCharsInPlace(field);
            }
        }
    }
    // Set once a line has been scanned, and every document has its section line.
    order.CurrencyAmount = "0";
    return order;
}

std::string LoadedLogLine(int docCount) {
    return Win1251(" - загружено ") + std::to_string(docCount) + Win1251(" платежных документов");
}
