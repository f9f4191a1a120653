#include "bench/ExchangeFileGenerator.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"

#include <random>
#include <vector>

namespace {

struct Party {
    std::string name, inn, kpp, account, bank, city, bic, corr;
};

struct Texts {
    std::vector<std::string> payerNames, payeeNames, banks, cities, purposes, budgetPurposes;
    std::string kind, budgetPayee, budgetBank;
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
    }
};

std::string Digits(std::mt19937& rng, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + rng() % 10);
    return out;
}

std::string Replace(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

}  // namespace

std::string GenerateExchangeFile(const GeneratedFileOptions& options) {
    static const Texts texts;
    std::mt19937 rng(options.seed);
    const std::string eol = options.crlf ? "\r\n" : "\n";
    std::string out;
    out.reserve(static_cast<std::size_t>(options.documents) * 1500 + 1024);
    auto line = [&](const std::string& key, const std::string& value) { out.append(key).append(value).append(eol); };
    auto raw = [&](const char* utf8) { out.append(Win1251(utf8)).append(eol); };

    const std::string date = "05.02.2026";
    const std::string ownAccount = "40702810900000012345";
    raw("1CClientBankExchange");
    raw("ВерсияФормата=1.02");
    raw("Кодировка=Windows");
    raw("Отправитель=Бухгалтерия предприятия, редакция 3.0");
    raw("Получатель=");
    raw("ДатаСоздания=05.02.2026");
    raw("ВремяСоздания=10:15:42");
    raw("ДатаНачала=05.02.2026");
    raw("ДатаКонца=05.02.2026");
    raw("РасчСчет=40702810900000012345");
    raw("Документ=Платежное поручение");
    raw("СекцияРасчСчет");
    raw("ДатаНачала=05.02.2026");
    raw("ДатаКонца=05.02.2026");
    raw("РасчСчет=40702810900000012345");
    raw("КонецРасчСчет");

    // Key texts, converted once.
    const std::string kSection = Win1251("СекцияДокумент="), kNumber = Win1251("Номер="), kDate = Win1251("Дата="),
                      kAmount = Win1251("Сумма="), kPayerAcc = Win1251("ПлательщикСчет="),
                      kPayer = Win1251("Плательщик="), kPayerInn = Win1251("ПлательщикИНН="),
                      kPayer1 = Win1251("Плательщик1="), kPayerRs = Win1251("ПлательщикРасчСчет="),
                      kPayerBank1 = Win1251("ПлательщикБанк1="), kPayerBank2 = Win1251("ПлательщикБанк2="),
                      kPayerBic = Win1251("ПлательщикБИК="), kPayerCorr = Win1251("ПлательщикКорсчет="),
                      kPayeeAcc = Win1251("ПолучательСчет="), kPayee = Win1251("Получатель="),
                      kPayeeInn = Win1251("ПолучательИНН="), kPayee1 = Win1251("Получатель1="),
                      kPayeeRs = Win1251("ПолучательРасчСчет="), kPayeeBank1 = Win1251("ПолучательБанк1="),
                      kPayeeBank2 = Win1251("ПолучательБанк2="), kPayeeBic = Win1251("ПолучательБИК="),
                      kPayeeCorr = Win1251("ПолучательКорсчет="), kKind = Win1251("ВидПлатежа="),
                      kKindValue = Win1251("электронно"), kPayKind = Win1251("ВидОплаты="), kCode = Win1251("Код="),
                      kStatus = Win1251("СтатусСоставителя="), kPayerKpp = Win1251("ПлательщикКПП="),
                      kPayeeKpp = Win1251("ПолучательКПП="), kKbk = Win1251("ПоказательКБК="),
                      kOkato = Win1251("ОКАТО="), kBasis = Win1251("ПоказательОснования="),
                      kPeriod = Win1251("ПоказательПериода="), kTaxNumber = Win1251("ПоказательНомера="),
                      kTaxDate = Win1251("ПоказательДаты="), kTaxType = Win1251("ПоказательТипа="),
                      kPriority = Win1251("Очередность="), kPurpose = Win1251("НазначениеПлатежа="),
                      kPurpose1 = Win1251("НазначениеПлатежа1="), kPurpose2 = Win1251("НазначениеПлатежа2="),
                      kPurpose3 = Win1251("НазначениеПлатежа3="), kReceipt = Win1251("КвитанцияДата=11.01.2016"),
                      kEnd = Win1251("КонецДокумента"), kInnPrefix = Win1251("ИНН "), kTp = Win1251("ТП"),
                      kPeriodValue = Win1251("МС.01.2026"), kPayerInnValue = "7705123456";

    for (int k = 0; k < options.documents; ++k) {
        const bool budget = k % 5 == 4;
        const std::string& payerName = texts.payerNames[k % texts.payerNames.size()];
        const std::string payeeName = budget ? texts.budgetPayee : texts.payeeNames[rng() % texts.payeeNames.size()];
        const std::string payeeInn = Digits(rng, rng() % 4 == 0 ? 12 : 10);
        const std::string payeeAccount = budget ? "03100643000000019900" : "40702810" + Digits(rng, 12);
        const std::string payeeBank = budget ? texts.budgetBank : texts.banks[rng() % texts.banks.size()];
        const std::string amount = std::to_string(100 + rng() % 500000) + (rng() % 3 ? "." + Digits(rng, 2) : "");
        std::string purpose = budget ? texts.budgetPurposes[rng() % texts.budgetPurposes.size()]
                                     : texts.purposes[rng() % texts.purposes.size()];
        purpose = Replace(Replace(Replace(purpose, "%N", std::to_string(1 + rng() % 9999)), "%D", "01.02.2026"), "%V",
                          std::to_string(rng() % 90000) + "." + Digits(rng, 2));

        out.append(kSection).append(texts.kind).append(eol);
        line(kNumber, std::to_string(k + 1));
        line(kDate, date);
        line(kAmount, amount);
        line(kPayerAcc, ownAccount);
        out.append(kPayer).append(kInnPrefix).append(kPayerInnValue).append(" ").append(payerName).append(eol);
        line(kPayerInn, kPayerInnValue);
        line(kPayer1, payerName);
        line(kPayerRs, ownAccount);
        line(kPayerBank1, texts.banks[0]);
        line(kPayerBank2, texts.cities[0]);
        line(kPayerBic, "044599901");
        line(kPayerCorr, "30101810900000000901");
        line(kPayeeAcc, payeeAccount);
        out.append(kPayee).append(kInnPrefix).append(payeeInn).append(" ").append(payeeName).append(eol);
        line(kPayeeInn, payeeInn);
        line(kPayee1, payeeName);
        line(kPayeeRs, payeeAccount);
        line(kPayeeBank1, payeeBank);
        line(kPayeeBank2, texts.cities[rng() % texts.cities.size()]);
        line(kPayeeBic, "0445999" + Digits(rng, 2));
        line(kPayeeCorr, budget ? "" : "301018100000000009" + Digits(rng, 2));
        line(kKind, budget ? kKindValue : "");
        line(kPayKind, "01");
        line(kCode, budget ? "0" : "");
        if (budget) line(kStatus, "01");
        line(kPayerKpp, "770501001");
        line(kPayeeKpp, payeeInn.size() == 10 ? payeeInn.substr(0, 4) + "01001" : "");
        if (budget) {
            line(kKbk, "18210102010011000110");
            line(kOkato, "45399000");
            line(kBasis, kTp);
            line(kPeriod, kPeriodValue);
            line(kTaxNumber, "0");
            line(kTaxDate, "0");
            line(kTaxType, "");
        }
        line(kPriority, budget ? "3" : "5");
        line(kPurpose, purpose);
        line(kPurpose1, purpose.substr(0, 60));
        line(kPurpose2, purpose.size() > 60 ? purpose.substr(60) : "");
        line(kPurpose3, "");
        out.append(kReceipt).append(eol);
        out.append(kEnd).append(eol);
    }
    raw("КонецФайла");
    return out;
}

std::uint64_t WriteExchangeFile(const std::string& path, const GeneratedFileOptions& options) {
    const std::string bytes = GenerateExchangeFile(options);
    OutputFile file(path, OutputFile::Mode::CreateOrTruncate);
    file.Write(bytes);
    file.Close();
    return bytes.size();
}
