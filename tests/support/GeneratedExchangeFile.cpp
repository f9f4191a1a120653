#include "support/GeneratedExchangeFile.h"

#include "support/ExchangeKeys.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/checks/BankAccounts.h"
#include "core/checks/TaxNumbers.h"

#include <random>
#include <vector>

namespace {

struct Texts {
    std::vector<std::string> payerNames, payeeNames, banks, cities, purposes, budgetPurposes;
    std::string kind, budgetPayee, budgetBank, electronic, innPrefix, basisTp, periodMonth;
    Texts() {
        for (const char* s : {"ООО \"Ромашка\"", "АО «Северный ветер»", "ТСЖ «Берёзовая роща»", "ООО «Агрохолдинг Черноземье»"})
            payerNames.push_back(Win1251(s));
        for (const char* s : {"ООО «Канцтовары-Опт»", "АО «Стройматериалы Подмосковья»", "ИП Ёлкин Пётр Семёнович",
                              "ООО \"Водоканал-Сервис №1\"", "АО «Элеватор №2»", "ООО «Типография \"Слово\"»",
                              "ПАО «Энергосбыт Центр»", "ООО «Транспортная компания Восток-Запад»"})
            payeeNames.push_back(Win1251(s));
        for (const char* s : {"АКБ \"ТАЛВА\" (АО)", "ПАО «Северный кредит»", "Филиал № 2 АКБ \"ТАЛВА\" (АО)",
                              "ПАО «Волжский расчётный банк»"})
            banks.push_back(Win1251(s));
        for (const char* s : {"г. Москва", "г. Самара", "г. Воронеж", "г. Екатеринбург"}) cities.push_back(Win1251(s));
        for (const char* s : {"Оплата по счету № %N от %D за канцтовары. В том числе НДС 20% - %V рублей.",
                              "Оплата по договору поставки № %N-П {53=%V}",
                              "Оплата за водоснабжение, ЛС %N; ул. Лесная, д. 5. Без налога (НДС)",
                              "Аванс по договору № %N от %D за перевозку груза. НДС не облагается",
                              "Оплата за электроэнергию за январь 2026 г. по счету-фактуре № %N от %D. "
                              "В том числе НДС 20% - %V рублей."})
            purposes.push_back(Win1251(s));
        for (const char* s : {"Налог на доходы физических лиц за январь 2026 г.",
                              "Страховые взносы за январь 2026 г. Без НДС", "Единый налоговый платеж"})
            budgetPurposes.push_back(Win1251(s));
        kind = Win1251("Платежное поручение");
        budgetPayee = Win1251("УФК по г. Москве (ИФНС России № 99 по г. Москве)");
        budgetBank = Win1251("ГУ БАНКА РОССИИ ПО ЦФО//УФК ПО Г. МОСКВЕ г. Москва");
        electronic = Win1251("электронно");
        innPrefix = Win1251("ИНН ");
        basisTp = Win1251("ТП");
        periodMonth = Win1251("МС.01.2026");
    }
};

const std::string kDate = "05.02.2026";
// The payer's bank and account, whose key agrees with the BIC.
const std::string kOwnBic = "044599901";
const std::string kOwnCorrAccount = "30101810000000000901";
const std::string kOwnAccount = "40702810700000012345";
const std::string kPayerInn = "7705123452";
// The treasury's division for the budget payments: a treasury account and the single treasury account.
const std::string kTreasuryBic = "004525988";
const std::string kTreasuryCorrAccount = "40102810545370000003";
const std::string kTreasuryAccount = "03100643000000017300";
// One document in this many has a mistyped digit in the payee's account, as accountants' files have now and then.
constexpr int kMistypedEvery = 50;

ExchangeHeaderValues GeneratedHeader() {
    ExchangeHeaderValues header;
    header.sender = Win1251("Бухгалтерия предприятия, редакция 3.0");
    header.creationDate = kDate;
    header.creationTime = "10:15:42";
    header.periodStart = kDate;
    header.periodEnd = kDate;
    header.account = kOwnAccount;
    return header;
}

std::string Digits(std::mt19937& rng, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + rng() % 10);
    return out;
}

// An INN of an organisation (10 digits) or a person (12) with its check digits; never beginning with "00".
std::string Inn(std::mt19937& rng, int length) {
    const std::string region = std::to_string(10 + rng() % 90);
    return WithInnCheckDigits(region + Digits(rng, length == 12 ? 8 : 7));
}

// A bank's BIC and its correspondent account, with the key that belongs to them.
std::pair<std::string, std::string> Bank(std::mt19937& rng) {
    const std::string bic = "0445999" + Digits(rng, 2);
    const std::string corr = WithControlKey(CorrAccountBankPart(bic), "30101810000000000" + bic.substr(6));
    return {bic, corr};
}

std::string Mistyped(std::string account) {
    account[19] = account[19] == '9' ? '0' : static_cast<char>(account[19] + 1);
    return account;
}

template <typename T>
const T& Pick(std::mt19937& rng, const std::vector<T>& from) {
    return from[rng() % from.size()];
}

std::string Replace(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// Each value draws from the generator in its own statement: the order of the
// draws is then fixed, where the operands of one expression may be evaluated
// in any order.
std::string Amount(std::mt19937& rng) {
    const bool withKopecks = rng() % 3 != 0;
    const std::string kopecks = withKopecks ? "." + Digits(rng, 2) : "";
    return std::to_string(100 + rng() % 500000) + kopecks;
}

std::string Purpose(std::mt19937& rng, const std::string& pattern) {
    const std::string vatKopecks = Digits(rng, 2);
    const std::string vat = std::to_string(rng() % 90000) + "." + vatKopecks;
    const std::string invoice = std::to_string(1 + rng() % 9999);
    return Replace(Replace(Replace(pattern, "%N", invoice), "%D", "01.02.2026"), "%V", vat);
}

void WriteOrder(ExchangeFileBuilder& file, std::mt19937& rng, const Texts& texts, int k) {
    const ExchangeKeys& key = Keys();
    const bool budget = k % 5 == 4;
    const std::string& payerName = texts.payerNames[k % texts.payerNames.size()];
    const std::string& payeeName = budget ? texts.budgetPayee : Pick(rng, texts.payeeNames);
    const int innLength = rng() % 4 == 0 ? 12 : 10;
    const std::string payeeInn = Inn(rng, innLength);
    const auto [bankBic, bankCorrAccount] = Bank(rng);
    const std::string payeeBic = budget ? kTreasuryBic : bankBic;
    const std::string bankAccount = WithControlKey(AccountBankPart(payeeBic), "40702810" + Digits(rng, 12));
    const std::string payeeAccount =
        budget ? kTreasuryAccount : k % kMistypedEvery == kMistypedEvery - 2 ? Mistyped(bankAccount) : bankAccount;
    const std::string& payeeBank = budget ? texts.budgetBank : Pick(rng, texts.banks);
    const std::string amount = Amount(rng);
    const std::string purpose = Purpose(rng, budget ? Pick(rng, texts.budgetPurposes) : Pick(rng, texts.purposes));
    const std::string& payeeCity = Pick(rng, texts.cities);
    const std::string payeeCorrAccount = budget ? kTreasuryCorrAccount : bankCorrAccount;

    file.DocumentStart(texts.kind)
        .Field(key.number, std::to_string(k + 1))
        .Field(key.date, kDate)
        .Field(key.amount, amount)
        .Field(key.payerAccount, kOwnAccount)
        .Field(key.payerWithInn, texts.innPrefix + kPayerInn + " " + payerName)
        .Field(key.payerInn, kPayerInn)
        .Field(key.payer1, payerName)
        .Field(key.payerSettlementAccount, kOwnAccount)
        .Field(key.payerBank1, texts.banks[0])
        .Field(key.payerBank2, texts.cities[0])
        .Field(key.payerBic, kOwnBic)
        .Field(key.payerCorrAccount, kOwnCorrAccount)
        .Field(key.payeeAccount, payeeAccount)
        .Field(key.payeeWithInn, texts.innPrefix + payeeInn + " " + payeeName)
        .Field(key.payeeInn, payeeInn)
        .Field(key.payee1, payeeName)
        .Field(key.payeeSettlementAccount, payeeAccount)
        .Field(key.payeeBank1, payeeBank)
        .Field(key.payeeBank2, payeeCity)
        .Field(key.payeeBic, payeeBic)
        .Field(key.payeeCorrAccount, payeeCorrAccount)
        .Field(key.paymentKind, budget ? texts.electronic : "")
        .Field(key.operationKind, "01")
        .Field(key.code, budget ? "0" : "");
    if (budget) file.Field(key.payerStatus, "01");
    file.Field(key.payerKpp, "770501001")
        .Field(key.payeeKpp, payeeInn.size() == 10 ? payeeInn.substr(0, 4) + "01001" : "");
    if (budget) {
        file.Field(key.kbk, "18210102010011000110")
            .Field(key.okato, "45399000")
            .Field(key.taxBasis, texts.basisTp)
            .Field(key.taxPeriod, texts.periodMonth)
            .Field(key.taxNumber, "0")
            .Field(key.taxDate, "0")
            .Field(key.taxType, "");
    }
    // The purpose's continuation lines split it by bytes, as 1251 has one per letter.
    file.Field(key.priority, budget ? "3" : "5")
        .Field(key.purpose, purpose)
        .Field(key.purpose1, purpose.substr(0, 60))
        .Field(key.purpose2, purpose.size() > 60 ? purpose.substr(60) : "")
        .Field(key.purpose3, "")
        .Field(key.receiptDate, "11.01.2016")
        .DocumentEnd();
}

}  // namespace

std::string GenerateExchangeFile(const GeneratedFileOptions& options) {
    static const Texts texts;
    std::mt19937 rng(options.seed);
    ExchangeFileBuilder file(options.lineEnd);
    file.Reserve(static_cast<std::size_t>(options.documents) * 1500 + 1024);
    const ExchangeHeaderValues header = GeneratedHeader();
    file.Header(header).AccountSection(header);
    for (int k = 0; k < options.documents; ++k) WriteOrder(file, rng, texts, k);
    return file.FileEnd().Take();
}

std::uint64_t WriteGeneratedExchangeFile(const std::string& path, const GeneratedFileOptions& options) {
    const std::string bytes = GenerateExchangeFile(options);
    OutputFile file(path, OutputFile::Mode::CreateOrTruncate);
    file.Write(bytes);
    file.Close();
    return bytes.size();
}
