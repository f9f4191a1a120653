// The checks of a whole file, made as the file loads: what each document
// breaks, the counts of the summary line, the totals, and the points of the
// question before an export that would send documents with errors or with
// dates gone stale.
#include "core/checks/CheckTexts.h"
#include "core/checks/DocumentChecks.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/GeneratedExchangeFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

PaymentOrderValues Order(int number, const char* amount) {
    PaymentOrderValues order;
    order.number = std::to_string(number);
    order.amount = amount;
    order.payee = Win1251("ООО Получатель ") + order.number;
    return order;
}

PaymentOrderValues WithWrongAccount(PaymentOrderValues order) {
    order.payeeAccount = "40702810300000005578";
    return order;
}

PaymentOrderValues WithOldDate(PaymentOrderValues order) {
    order.date = "01.12.2026";
    return order;
}

class Checks : public ::testing::Test {
protected:
    void Load(const std::vector<PaymentOrderValues>& orders) {
        file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string(), checks.Pass());
    }
    std::string ErrorsPoint(const std::function<bool(int)>& exported) {
        return Cp1251ToUtf8(FindErrorsBeforeExport(checks, file.Summaries(), exported).point);
    }
    TempDir dir;
    LoadedFile file;
    DocumentChecks checks{CalendarDate{2026, 12, 20}};
};

TEST_F(Checks, ALoadChecksEveryDocumentAndCountsThemForTheSummary) {
    Load({Order(1, "100.00"), WithWrongAccount(Order(2, "200.50")), WithOldDate(Order(3, "300")),
          WithOldDate(WithWrongAccount(Order(4, "0.01")))});
    ASSERT_EQ(checks.Count(), 4);
    EXPECT_FALSE(checks.HasErrors(0) || checks.HasWarnings(0));
    EXPECT_TRUE(checks.HasErrors(1) && !checks.HasWarnings(1));
    EXPECT_TRUE(!checks.HasErrors(2) && checks.HasWarnings(2));
    EXPECT_TRUE(checks.HasErrors(3) && checks.HasWarnings(3));
    // A document with errors and warnings counts once, with the errors.
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(checks)), "Проверка: 2 документа с ошибками, 1 с предупреждениями");
    EXPECT_EQ(checks.Kopecks(1), 20050);
    EXPECT_EQ(checks.Failed(4), 0u);  // past the last document
}

TEST_F(Checks, TheSummaryLineCountsInRussian) {
    Load({Order(1, "1.00")});
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(checks)), "Проверка: ошибок не найдено");
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(DocumentChecks())), "Проверка: документов нет");
}

TEST_F(Checks, TotalsAreExactAndLeaveOutWhatIsNoAmount) {
    Load({Order(1, "0.10"), Order(2, "0.20"), Order(3, "1 000"), Order(4, "123456.48")});
    AmountTotal all, selected;
    for (int k = 0; k < checks.Count(); ++k) all.Add(checks.Kopecks(k));
    selected.Add(checks.Kopecks(1));
    EXPECT_EQ(Cp1251ToUtf8(TotalsText(all, selected)),
              "Всего: 4 на сумму 123\u00A0456,78 (без 1 документа с ошибкой в сумме) · выделено: 1 на сумму 0,20");
    EXPECT_EQ(Cp1251ToUtf8(TotalsText(AmountTotal(), AmountTotal())), "Всего: 0 на сумму 0,00 · выделено: 0 на сумму 0,00");
}

TEST_F(Checks, TheErrorsPointNamesTheExportedDocumentsWithErrors) {
    Load({WithWrongAccount(Order(1, "1.00")), Order(2, "2.00"), WithOldDate(Order(3, "3.00")),
          WithWrongAccount(Order(4, "0.00"))});
    EXPECT_EQ(ErrorsPoint([](int) { return true; }),
              "Ошибки в реквизитах у 2 документов, банк может не принять такие поручения: №\u00A01 (ООО Получатель 1), "
              "№\u00A04 (ООО Получатель 4).");
    // Only the documents the run writes count; warnings alone are no point.
    EXPECT_EQ(FindErrorsBeforeExport(checks, file.Summaries(), [](int k) { return k == 3; }).documents, 1);
    EXPECT_THAT(ErrorsPoint([](int k) { return k == 3; }), StartsWith("Ошибки в реквизитах у 1 документа,"));
    EXPECT_EQ(ErrorsPoint([](int k) { return k == 1 || k == 2; }), "");
    EXPECT_EQ(Cp1251ToUtf8(ExportedWithErrorsLogLine(13)),
              " - записываются документы с ошибками в реквизитах: 13 (экспорт подтвержден)");
}

TEST_F(Checks, TheNextDocumentWithProblemsComesFromTheFirstAgainAfterTheLast) {
    EXPECT_EQ(checks.NextWithProblems(0), -1);  // nothing loaded
    Load({Order(1, "1.00"), WithWrongAccount(Order(2, "2.00")), Order(3, "3.00"), WithOldDate(Order(4, "4.00"))});
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {1, 3}, {2, 3}, {3, 1}, {4, 1}};
    for (const auto& [from, next] : cases) EXPECT_EQ(checks.NextWithProblems(from), next) << from;
    Load({Order(1, "1.00"), WithOldDate(Order(2, "2.00"))});
    EXPECT_EQ(checks.NextWithProblems(1), 1) << "the only one";
    Load({Order(1, "1.00")});
    EXPECT_EQ(checks.NextWithProblems(0), -1);
}

PaymentOrderValues Dated(PaymentOrderValues order, const char* date) {
    order.date = date;
    return order;
}

TEST_F(Checks, ANewDayJudgesTheDatesAgainAndFindsWhatWentStaleSinceTheLoad) {
    // Loaded on 20.12.2026: ten days old is still in time, eleven is not.
    Load({Order(1, "1.00"), Dated(Order(2, "2.00"), "10.12.2026"), WithOldDate(Order(3, "3.00")),
          Dated(Order(4, "4.00"), "21.12.2026"), WithWrongAccount(Dated(Order(5, "5.00"), "10.12.2026")),
          Dated(Order(6, "6.00"), "10.12.2026")});
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(checks)), "Проверка: 1 документ с ошибками, 2 с предупреждениями");
    const auto all = [](int) { return true; };
    EXPECT_TRUE(FindStaleDatesBeforeExport(checks, file.Summaries(), all).documents.empty());

    checks.JudgeDatesOn(CalendarDate{2026, 12, 21});
    EXPECT_EQ(checks.LoadDay(), (CalendarDate{2026, 12, 20}));
    EXPECT_TRUE(checks.HasWarnings(1));   // gone stale
    EXPECT_TRUE(checks.HasWarnings(2));   // stale already at the load
    EXPECT_FALSE(checks.HasWarnings(3));  // no longer ahead of the day
    EXPECT_TRUE(checks.HasErrors(4) && checks.HasWarnings(4));
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(checks)), "Проверка: 1 документ с ошибками, 3 с предупреждениями");

    const StaleDatesBeforeExport stale = FindStaleDatesBeforeExport(checks, file.Summaries(), all);
    EXPECT_EQ(stale.documents, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(Cp1251ToUtf8(stale.point),
              "Файл проверен 20.12.2026, сегодня 21.12.2026; с тех пор дата стала неподходящей у 3 документов: "
              "№\u00A02 (ООО Получатель 2), №\u00A05 (ООО Получатель 5), №\u00A06 (ООО Получатель 6).");
    // Only the documents the run writes count.
    EXPECT_THAT(Cp1251ToUtf8(FindStaleDatesBeforeExport(checks, file.Summaries(), [](int k) { return k == 1; }).point),
                HasSubstr("неподходящей у 1 документа: №\u00A02 (ООО Получатель 2)."));
    EXPECT_TRUE(FindStaleDatesBeforeExport(checks, file.Summaries(), [](int k) { return k == 0 || k == 2 || k == 3; })
                    .documents.empty());

    // Back on the day of the load, nothing is new and the marks are the load's.
    checks.JudgeDatesOn(CalendarDate{2026, 12, 20});
    EXPECT_TRUE(FindStaleDatesBeforeExport(checks, file.Summaries(), all).documents.empty());
    EXPECT_FALSE(checks.HasWarnings(1));
    EXPECT_TRUE(checks.HasWarnings(3));
}

// The sample file shows the feature: every requisite right on the day it was
// written, but for one mistyped digit in the payee account of № 105.
// Many documents are checked on several threads, each a stretch of them:
// every document gets the same verdict and amount as on one thread.
TEST(ChecksOnThreads, GiveWhatOneThreadGives) {
    GeneratedFileOptions generated;
    generated.documents = 3001;  // stretches of unequal length
    const ImportLines lines = ImportLines::FromBytes(GenerateExchangeFile(generated));
    const DocumentLayout layout = MeasureLayout(lines);
    const CalendarDate day{2026, 2, 5};
    DocumentChecks one(day), four(day);
    one.CheckAll(lines, layout, 1);
    four.CheckAll(lines, layout, 4);
    ASSERT_EQ(one.Count(), generated.documents);
    ASSERT_EQ(four.Count(), generated.documents);
    EXPECT_GT(one.DocumentsWithErrors(), 0);
    EXPECT_EQ(four.DocumentsWithErrors(), one.DocumentsWithErrors());
    EXPECT_EQ(four.DocumentsWithWarningsOnly(), one.DocumentsWithWarningsOnly());
    for (int k = 0; k < generated.documents; ++k) {
        ASSERT_EQ(four.Failed(k), one.Failed(k)) << k;
        ASSERT_EQ(four.Kopecks(k), one.Kopecks(k)) << k;
    }
    // Checking again replaces what was checked before.
    const ImportLines oneOrder = ImportLines::FromBytes(ExchangeFileOf({Order(1, "5")}));
    four.CheckAll(oneOrder, MeasureLayout(oneOrder), 4);
    EXPECT_EQ(four.Count(), 1);
    EXPECT_EQ(four.DocumentsWithErrors(), 0);
}

TEST(DemoFileChecks, OneDocumentHasOneWrongDigit) {
    LoadedFile demo;
    DocumentChecks checks(CalendarDate{2026, 2, 6});
    demo.Load(EXPORT_TEST_DATA_DIR "/../../demo/1c_to_kl.txt", checks.Pass());
    ASSERT_EQ(checks.Count(), 7);
    EXPECT_EQ(Cp1251ToUtf8(CheckSummaryText(checks)), "Проверка: 1 документ с ошибками");
    EXPECT_EQ(demo.Summaries()[4].number, "105");
    EXPECT_EQ(Cp1251ToUtf8(ProblemsText(checks.Failed(4))),
              "Ошибка: Р/с получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК");
}

}  // namespace
