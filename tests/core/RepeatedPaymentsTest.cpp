// Repeats inside one file, found as it loads: the same payee's account,
// amount and purpose, or the same number and date from the same payer's
// account; near-repeats that are not; the warning that names the other
// document, the counts of the summary, and the point of the question
// before an export that writes both.
#include "core/checks/CheckTexts.h"
#include "core/checks/DocumentChecks.h"
#include "core/exporting/BeforeExport.h"

#include "core/base/Cp1251.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// «№» and the number held together by a no-break space, as every text of the program writes them.
const std::string kNo = "№\u00A0";

PaymentOrderValues Order(const char* number, const char* amount, const char* purpose) {
    PaymentOrderValues order;
    order.number = number;
    order.amount = amount;
    order.purpose = Win1251(purpose);
    return order;
}

std::vector<std::string> Utf8Notes(const std::vector<std::string>& notes) {
    std::vector<std::string> converted;
    for (const std::string& note : notes) converted.push_back(Cp1251ToUtf8(note));
    return converted;
}

class Repeats : public ::testing::Test {
protected:
    void Load(const std::vector<PaymentOrderValues>& orders) {
        checks = DocumentChecks(CalendarDate{2026, 12, 20});
        file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string(), checks.Pass());
    }
    std::vector<std::string> Warnings(int k) const {
        std::vector<std::string> texts;
        for (const RepeatWarning& warning : ProblemsOf(checks, file, k).repeats) texts.push_back(Cp1251ToUtf8(warning.text));
        return texts;
    }
    TempDir dir;
    LoadedFile file;
    DocumentChecks checks;
};

TEST_F(Repeats, BothKindsAreFoundAndEachNamesTheOther) {
    PaymentOrderValues copy = Order("12", "1500", "Оплата по счету 7");  // № 11 copied, the amount written otherwise
    PaymentOrderValues renumbered = Order("13", "99.00", "Аванс");        // the number and date of № 11
    renumbered.number = "11";
    renumbered.payeeAccount = "40702810900000001111";
    Load({Order("11", "1500.00", "Оплата по счету 7"), copy, Order("14", "5.00", "Аренда"), renumbered});
    // One of the same number is named with its place in the file as well.
    EXPECT_THAT(Warnings(0), ElementsAre("повтор документа " + kNo + "12 от 20.12.2026? Совпадают счет получателя, "
                                         "сумма и назначение платежа",
                                         "повтор документа " + kNo + "11 от 20.12.2026 (4-й по порядку в файле)? "
                                         "Совпадают номер и дата"));
    EXPECT_THAT(Warnings(1), ElementsAre("повтор документа " + kNo +
                                         "11 от 20.12.2026? Совпадают счет получателя, сумма и назначение платежа"));
    EXPECT_THAT(Warnings(2), IsEmpty());
    EXPECT_THAT(Warnings(3), ElementsAre("повтор документа " + kNo + "11 от 20.12.2026 (1-й по порядку в файле)? "
                                         "Совпадают номер и дата"));
    // A repeat is a warning: it is counted and marked as one, and F8 goes to it.
    EXPECT_TRUE(checks.HasWarnings(1) && !checks.HasErrors(1));
    EXPECT_EQ(checks.DocumentsWithWarningsOnly(), 3);
    EXPECT_EQ(checks.NextWithProblems(1), 3);
    EXPECT_THAT(Cp1251ToUtf8(ProblemsText(ProblemsOf(checks, file, 1))),
                ::testing::StartsWith("Предупреждение: повтор документа " + kNo + "11"));
    const std::vector<GridMark> marks = GridMarks(ProblemsOf(checks, file, 3));
    std::vector<int> rows;
    for (const GridMark& mark : marks) rows.push_back(mark.gridRow);
    EXPECT_THAT(rows, ElementsAre(2, 3));  // the number and the date
    // The dates judged again on a later day keep the repeats.
    checks.JudgeDatesOn(CalendarDate{2026, 12, 21});
    EXPECT_EQ(checks.DocumentsWithWarningsOnly(), 3);
}

// What is almost the same is no repeat: another purpose, another amount,
// another payee's account, another date, or another payer's account (a file
// of two companies numbers each one's orders alike); nor a document without
// a number or an amount.
TEST_F(Repeats, ANearRepeatIsNone) {
    const PaymentOrderValues first = Order("11", "1500.00", "Оплата по счету 7");
    const struct {
        const char* what;
        PaymentOrderValues other;
    } cases[] = {
        {"another purpose", Order("12", "1500.00", "Оплата по счету 8")},
        {"another amount", Order("12", "1500.01", "Оплата по счету 7")},
        {"another payee's account",
         [] {
             PaymentOrderValues o = Order("12", "1500.00", "Оплата по счету 7");
             o.payeeAccount = "40702810900000001111";
             return o;
         }()},
        {"the number on another day",
         [] {
             PaymentOrderValues o = Order("11", "20.00", "Аванс");
             o.date = "19.12.2026";
             return o;
         }()},
        {"the number from another payer's account",
         [] {
             PaymentOrderValues o = Order("11", "20.00", "Аванс");
             o.payerAccount = "40702810100000009999";
             return o;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({first, c.other});
        EXPECT_FALSE(checks.Repeats().Any());
        EXPECT_EQ(checks.DocumentsWithWarningsOnly(), 0);
    }
    // Two without a number on one day, two without an amount to one payee for one purpose.
    Load({Order("", "5.00", "Аванс"), Order("", "6.00", "Аванс"), Order("3", "", "Взнос"), Order("4", "", "Взнос")});
    EXPECT_FALSE(checks.Repeats().Any());
}

TEST_F(Repeats, TheQuestionBeforeAnExportNamesThoseItWritesTwice) {
    Load({Order("11", "1500.00", "Оплата по счету 7"), Order("12", "1500.00", "Оплата по счету 7"),
          Order("13", "5.00", "Аренда"), Order("14", "1500.00", "Оплата по счету 7")});
    const auto point = [&](std::initializer_list<int> written) {
        const std::vector<int> chosen(written);
        return Cp1251ToUtf8(FindRepeatsBeforeExport(checks, file, [&](int k) {
                                return std::find(chosen.begin(), chosen.end(), k) != chosen.end();
                            }).point);
    };
    EXPECT_EQ(point({0, 1, 2, 3}),
              "Похожи на повторы других документов этого экспорта 3 документа (совпадают номер и дата или счет "
              "получателя, сумма и назначение) — банк может получить один платеж дважды: " + kNo + "11 (ООО \"Альфа\", повтор " +
                  kNo + "12 от 20.12.2026), " + kNo + "12 (ООО \"Альфа\", повтор " + kNo +
                  "11 от 20.12.2026), " + kNo + "14 (ООО \"Альфа\", повтор " + kNo + "11 от 20.12.2026).");
    // Two of the three: each names the other it goes with; one alone pays nothing twice.
    EXPECT_THAT(point({1, 3}), HasSubstr("2 документа (совпадают"));
    EXPECT_THAT(point({1, 3}), HasSubstr(kNo + "12 (ООО \"Альфа\", повтор " + kNo + "14 от 20.12.2026), " + kNo + "14 (ООО "
                                         "\"Альфа\", повтор " + kNo + "12 от 20.12.2026)"));
    EXPECT_EQ(point({1, 2}), "");

    // It is one point of the one question, after those sent before; "Нет" writes nothing.
    ExportAnswers ask;
    std::vector<std::string> asked;
    ask.yesOrNo = [&](const std::string& text) {
        asked.push_back(Cp1251ToUtf8(text));
        return true;
    };
    const ExportDecision decision = AskBeforeExport(file, checks, SentDocuments(), ExportedDocuments(), ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], ::testing::StartsWith("• Похожи на повторы других документов этого экспорта 3 документа"));
    EXPECT_TRUE(decision.runs);
    EXPECT_THAT(Utf8Notes(decision.notes), ElementsAre(" - записываются документы, похожие на повторы друг друга: 3 "
                                                       "(экспорт подтвержден)"));
}

}  // namespace
