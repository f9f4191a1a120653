// The register of payment orders: which documents it holds, the values of
// its rows, the checks' verdicts in words, the payers and the exchange file in
// its heading, and the totals in figures and in words.
#include "core/register/PaymentRegister.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

PaymentOrderValues Order(int number, const char* payee, const char* amount) {
    PaymentOrderValues order;
    order.number = std::to_string(number);
    order.payee = Win1251(payee);
    order.amount = amount;
    order.purpose = Win1251("Оплата по счету № ") + order.number + Win1251(" за товары. В том числе НДС 20% - 16.67");
    return order;
}

std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) out.push_back(Cp1251ToUtf8(text));
    return out;
}

std::vector<std::string> NotesOf(const RegisterRow& row) {
    std::vector<std::string> out;
    for (const RowNote& note : row.notes) out.push_back(Cp1251ToUtf8(note.text));
    return out;
}

// Sets the file's time of writing to a moment given in seconds since 1970, half a second in.
void SetWrittenAt(const std::filesystem::path& path, std::time_t moment) {
    using namespace std::chrono;
    using FileTime = std::filesystem::file_time_type;
    const auto target = system_clock::from_time_t(moment) + milliseconds(500);
    const auto fromNow = duration_cast<FileTime::duration>(target - system_clock::now());
    std::filesystem::last_write_time(path, FileTime::clock::now() + fromNow);
}

class Register : public ::testing::Test {
protected:
    void Load(const std::vector<PaymentOrderValues>& orders) {
        const std::filesystem::path path = dir.Write("1c_to_kl.txt", ExchangeFileOf(orders));
        SetWrittenAt(path, 1770381296);  // 06.02.2026 12:34:56 UTC
        file.Load(path.string(), checks.Pass());
    }
    PaymentRegister Make(const std::vector<int>& selected = {}) {
        return MakePaymentRegister(file, checks, sent, selected, LocalDateTime{2026, 12, 20, 10, 15, 2, 0}, formats);
    }
    // Four orders of one payer: the second with a mistyped payee account, the
    // third dated three weeks before the day of the checks.
    void LoadFourOrders() {
        PaymentOrderValues mistyped = Order(2, "ООО «Бета»", "200.50");
        mistyped.payeeAccount = "40702810300000005578";
        PaymentOrderValues old = Order(3, "ИП Гамма", "300");
        old.date = "01.12.2026";
        Load({Order(1, "ООО «Альфа»", "100.00"), mistyped, old, Order(4, "АО «Дельта»", "139132886.09")});
    }
    // The journal says that an earlier run wrote the documents sent (an index each).
    void SentBefore(const std::vector<int>& documents, const LocalDateTime& run) {
        journal.Add(run, SentOrderEntries(file.Lines(), file.Layout(), [&](int k) {
            return std::find(documents.begin(), documents.end(), k) != documents.end();
        }));
        sent = SentDocuments(journal, file.Lines(), file.Layout());
    }
    TempDir dir;
    LoadedFile file;
    DocumentChecks checks{CalendarDate{2026, 12, 20}};
    SentJournal journal;
    SentDocuments sent;
    StrftimeFormatter formats{"%d.%m.%Y", "%H:%M:%S"};
};

TEST_F(Register, OfAllDocumentsWhenNoneIsSelected) {
    LoadFourOrders();
    const PaymentRegister reg = Make();
    EXPECT_EQ(reg.scope, RegisterScope::AllDocuments);
    ASSERT_EQ(reg.rows.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(reg.rows[k].document, k);
    EXPECT_EQ(Cp1251ToUtf8(reg.title), "Реестр платежей от 20.12.2026");
    EXPECT_EQ(Cp1251ToUtf8(reg.scopeText), "все документы файла (4)");
    EXPECT_EQ(Cp1251ToUtf8(reg.totalText), "Итого: 4 платежных документа на сумму 139\u00A0133\u00A0486,59 руб.");
    EXPECT_EQ(Cp1251ToUtf8(reg.totalInWords),
              "Сумма прописью: Сто тридцать девять миллионов сто тридцать три тысячи четыреста восемьдесят шесть "
              "рублей 59 копеек");
    EXPECT_THAT(reg.leftOutText, IsEmpty());

    const RegisterRow& row = reg.rows[0];
    EXPECT_EQ(row.number, "1");
    EXPECT_EQ(row.date, "20.12.2026");
    EXPECT_EQ(Cp1251ToUtf8(row.payee), "ООО «Альфа»");
    EXPECT_EQ(row.payeeInn, "7702000004");
    EXPECT_EQ(row.payeeAccount, "40702810300000005678");
    EXPECT_EQ(Cp1251ToUtf8(row.payeeBank), "ПАО Банк");
    EXPECT_EQ(row.payeeBic, "044599902");
    EXPECT_EQ(row.amount, "100,00");
    // As the bank file will hold it: "№" becomes "N".
    EXPECT_EQ(Cp1251ToUtf8(row.purpose), "Оплата по счету N 1 за товары. В том числе НДС 20% - 16.67");
    EXPECT_THAT(row.notes, IsEmpty());
    EXPECT_EQ(Cp1251ToUtf8(reg.rows[3].amount), "139\u00A0132\u00A0886,09");
}

TEST_F(Register, OfTheSelectedDocumentsInFileOrder) {
    LoadFourOrders();
    const PaymentRegister reg = Make({3, 1, 3});
    EXPECT_EQ(reg.scope, RegisterScope::SelectedDocuments);
    ASSERT_EQ(reg.rows.size(), 2u);
    EXPECT_EQ(reg.rows[0].document, 1);
    EXPECT_EQ(reg.rows[1].document, 3);
    EXPECT_EQ(Cp1251ToUtf8(reg.scopeText), "выделенные документы (2 из 4)");
    EXPECT_EQ(reg.total.documents, 2);
    EXPECT_EQ(Cp1251ToUtf8(reg.totalText), "Итого: 2 платежных документа на сумму 139\u00A0133\u00A0086,59 руб.");
    EXPECT_EQ(Cp1251ToUtf8(reg.totalInWords),
              "Сумма прописью: Сто тридцать девять миллионов сто тридцать три тысячи восемьдесят шесть рублей 59 "
              "копеек");

    EXPECT_THROW(Make({1, 4}), IndexError);
}

TEST_F(Register, TheHeadingNamesThePayerTheFileAndTheDocuments) {
    LoadFourOrders();
    const std::vector<std::string> heading = Utf8(Make({2}).heading);
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[0], "Плательщик: ООО \"Ромашка\", ИНН 7701000001, р/с 40702810000000001234");
    // The moment of writing is noon in UTC: the same date in any time zone of the mainland.
    EXPECT_THAT(heading[1], StartsWith("Файл обмена с 1С: «" + Cp1251ToUtf8(file.Path()) + "», записан 06.02.2026 "));
    EXPECT_THAT(heading[1], EndsWith(":56"));
    EXPECT_EQ(heading[2], "Документы: выделенные документы (1 из 4)");
}

TEST_F(Register, RowsSayWhatTheChecksFoundInWords) {
    PaymentOrderValues both = Order(5, "ООО «Эпсилон»", "50");
    both.payeeAccount = "40702810300000005578";
    both.date = "01.12.2026";
    PaymentOrderValues unread = Order(6, "ООО «Зета»", "12,50");
    PaymentOrderValues request = Order(7, "ООО «Эта»", "10.00");
    request.kind = Win1251("Платежное требование");
    Load({Order(1, "ООО «Альфа»", "100.00"), both, unread, request});

    const PaymentRegister reg = Make();
    const char* wrongAccount =
        "ошибка: Р/с получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК";
    const char* oldDate =
        "предупреждение: Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение";
    EXPECT_THAT(NotesOf(reg.rows[1]), ElementsAre(wrongAccount, oldDate));  // errors first
    EXPECT_EQ(reg.rows[1].notes[0].kind, RowNote::Kind::Error);
    EXPECT_EQ(reg.rows[1].notes[1].kind, RowNote::Kind::Warning);

    // An amount that is no number is shown as written, and left out of the sum, which says so.
    EXPECT_EQ(reg.rows[2].amount, "12,50");
    EXPECT_THAT(NotesOf(reg.rows[2]), ElementsAre(StartsWith("ошибка: Сумма документа: не число")));
    EXPECT_EQ(Cp1251ToUtf8(reg.totalText), "Итого: 4 платежных документа на сумму 160,00 руб.");
    EXPECT_EQ(Cp1251ToUtf8(reg.leftOutText), "Не вошли в итог документы с ошибкой в сумме: 1.");

    ASSERT_EQ(reg.rows[3].notes.size(), 1u);
    EXPECT_EQ(reg.rows[3].notes[0].kind, RowNote::Kind::Remark);
    EXPECT_EQ(Cp1251ToUtf8(reg.rows[3].notes[0].text), "вид документа: Платежное требование");
}

TEST_F(Register, RowsSayWhichDocumentsWereSentBeforeAndWhen) {
    LoadFourOrders();
    SentBefore({0, 1}, LocalDateTime{2026, 12, 19, 10, 15, 2, 0});
    const PaymentRegister reg = Make();
    // Sent before comes ahead of what the checks found.
    EXPECT_THAT(NotesOf(reg.rows[0]), ElementsAre("Уже экспортирован в файл для банка 19.12.2026 в 10:15"));
    EXPECT_THAT(NotesOf(reg.rows[1]), ElementsAre("Уже экспортирован в файл для банка 19.12.2026 в 10:15", StartsWith("ошибка: ")));
    EXPECT_EQ(reg.rows[1].notes[0].kind, RowNote::Kind::SentBefore);
    EXPECT_THAT(NotesOf(reg.rows[3]), IsEmpty());
    EXPECT_EQ(Utf8(reg.heading).size(), 3u);

    // A journal that could not be read marks nothing, and the heading says so.
    sent = SentDocuments(SentJournal::Parse("not a journal\r\n"), file.Lines(), file.Layout());
    const PaymentRegister unknown = Make();
    EXPECT_THAT(NotesOf(unknown.rows[0]), IsEmpty());
    EXPECT_EQ(Utf8(unknown.heading).back(),
              "Журнал экспортированных поручений не прочитан: уже экспортированные документы не отмечены");
}

TEST_F(Register, APaymentToTheBudgetSaysItIsToBeCompletedInTheBanksClient) {
    // The single tax payment (ЕНП) as the tax service publishes its requisites,
    // and a payment to the budget that its payer's status alone makes one.
    PaymentOrderValues tax = SingleTaxPayment();
    tax.number = "8";
    tax.amount = "15000.00";
    PaymentOrderValues byStatus = Order(9, "ООО «Альфа»", "100.00");
    byStatus.payerStatus = "08";
    Load({Order(1, "ООО «Альфа»", "100.00"), tax, byStatus});
    const PaymentRegister reg = Make();
    EXPECT_THAT(NotesOf(reg.rows[0]), IsEmpty());
    for (const std::size_t row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_THAT(NotesOf(reg.rows[row]), ElementsAre("платеж в бюджет: его бюджетные реквизиты не попадут в файл "
                                                        "для банка, их дополняют в «Банк-клиенте»"));
        EXPECT_EQ(reg.rows[row].notes.back().kind, RowNote::Kind::Remark);
    }
}

TEST_F(Register, EachPayerOnceAndNoMoreThanFiveByName) {
    std::vector<PaymentOrderValues> orders;
    const char* inns[] = {"7701000001", "7707083893", "7728168971", "7736050003", "7702070139", "7710140679",
                          "7704217370"};
    for (int i = 0; i < 8; ++i) {
        PaymentOrderValues order = Order(i + 1, "ООО «Альфа»", "1.00");
        order.payer = Win1251("Плательщик ") + std::to_string(i % 7 + 1);
        order.payerInn = inns[i % 7];
        orders.push_back(order);
    }
    Load(orders);
    const std::vector<std::string> heading = Utf8(Make().heading);
    EXPECT_THAT(std::vector<std::string>(heading.begin(), heading.begin() + 8),
                ElementsAre("Плательщики:", "Плательщик 1, ИНН 7701000001, р/с 40702810000000001234",
                            "Плательщик 2, ИНН 7707083893, р/с 40702810000000001234", HasSubstr("Плательщик 3"),
                            HasSubstr("Плательщик 4"), HasSubstr("Плательщик 5"), "и еще 2 плательщика",
                            StartsWith("Файл обмена с 1С: ")));

    Load({orders[0], orders[1]});
    EXPECT_THAT(Utf8(Make({1}).heading)[0], "Плательщик: Плательщик 2, ИНН 7707083893, р/с 40702810000000001234");
}

}  // namespace
