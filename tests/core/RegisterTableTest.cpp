// The register's table without a page: what each cell says, and how wide the
// columns are made of what their texts want.
#include "core/register/RegisterTable.h"

#include "core/base/Cp1251.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <tuple>

namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

const RegisterColumn& ColumnOf(const char* caption) {
    for (const RegisterColumn& column : kRegisterColumns)
        if (std::string(column.caption) == caption) return column;
    ADD_FAILURE() << "no column " << caption;
    return kRegisterColumns[0];
}

std::vector<std::tuple<std::string, CellType, int>> Said(const RegisterColumn& column, const RegisterRow& row) {
    std::vector<std::tuple<std::string, CellType, int>> said;
    for (const CellParagraph& p : CellParagraphs(column, row)) said.emplace_back(Cp1251ToUtf8(p.text), p.type, p.lines);
    return said;
}

TEST(RegisterTable, EachCellSaysItsValueTheBicUnderTheBankAndTheNotesInTheTypesOfTheirKinds) {
    RegisterRow row;
    row.payee = Win1251("ООО «Альфа»");
    row.payeeBank = Win1251("ПАО Банк");
    row.payeeBic = "044599902";
    row.amount = Win1251("15 400,00");
    EXPECT_THAT(Said(ColumnOf("Получатель"), row), ElementsAre(std::make_tuple("ООО «Альфа»", CellType::Regular, 4)));
    EXPECT_THAT(Said(ColumnOf("Банк получателя, БИК"), row),
                ElementsAre(std::make_tuple("ПАО Банк", CellType::Regular, 4),
                            std::make_tuple("БИК 044599902", CellType::Regular, kValueLines)));
    EXPECT_THAT(Said(ColumnOf("Сумма, руб."), row), ElementsAre(std::make_tuple("15 400,00", CellType::Regular, kValueLines)));
    EXPECT_TRUE(ColumnOf("Сумма, руб.").alignRight);
    // Nothing found is a dash; without a BIC the bank stands alone.
    const RegisterColumn& verdict = ColumnOf("Результат проверки");
    EXPECT_THAT(Said(verdict, row), ElementsAre(std::make_tuple("—", CellType::Regular, 1)));
    row.payeeBic.clear();
    EXPECT_EQ(CellParagraphs(ColumnOf("Банк получателя, БИК"), row).size(), 1u);

    row.notes = {{RowNote::Kind::SentBefore, Win1251("Уже экспортирован")},
                 {RowNote::Kind::Error, Win1251("ошибка: …")},
                 {RowNote::Kind::Warning, Win1251("предупреждение: …")},
                 {RowNote::Kind::Remark, Win1251("вид документа: …")}};
    EXPECT_THAT(Said(verdict, row), ElementsAre(std::make_tuple("Уже экспортирован", CellType::Bold, kAllLines),
                                                std::make_tuple("ошибка: …", CellType::Bold, kAllLines),
                                                std::make_tuple("предупреждение: …", CellType::Regular, kAllLines),
                                                std::make_tuple("вид документа: …", CellType::Italic, kAllLines)));
}

TEST(RegisterTable, AWidestColumnWantsItsWidestRowASharedOneWhatNineRowsInTenNeed) {
    std::vector<double> rows(20);
    std::iota(rows.begin(), rows.end(), 1.0);  // 1 to 20
    rows[4] = 100;                             // one long text in twenty
    EXPECT_EQ(WantedRowWidth(ColumnOf("№"), rows), 100);
    EXPECT_EQ(WantedRowWidth(ColumnOf("Результат проверки"), rows), 20);
    EXPECT_EQ(WantedRowWidth(ColumnOf("Результат проверки"), {}), 0);
}

double Sum(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// In millimetres: the Widest columns at their minimums take 63, the Shared ones' minimums 116.
TEST(RegisterTable, TheColumnsFillTheAreaEachWidestOneUpToItsLimit) {
    std::vector<double> wanted(kRegisterColumnCount, 0);
    wanted[0] = 500;  // "№", limited to 18
    const ColumnWidths planned = PlanColumnWidths(wanted, 300, 1);
    ASSERT_TRUE(planned.fits);
    ASSERT_EQ(planned.widths.size(), kRegisterColumnCount);
    EXPECT_EQ(planned.widths[0], 18);
    EXPECT_EQ(planned.widths[1], 12);  // "Дата" wants nothing: its minimum
    EXPECT_THAT(Sum(planned.widths), DoubleNear(300, 0.1));
    // What the Shared columns do not want goes to them all by their weights.
    const double payeeExtra = planned.widths[2] - 26, purposeExtra = planned.widths[7] - 36;
    EXPECT_THAT(purposeExtra / payeeExtra, DoubleNear(33.0 / 22, 1e-9));
}

TEST(RegisterTable, ASharedColumnGetsNoMoreThanItWantsWhileAnotherCouldUseTheRoom) {
    std::vector<double> wanted(kRegisterColumnCount, 500);
    for (const std::size_t widest : {0, 1, 3, 4, 6}) wanted[widest] = 0;
    wanted[2] = 30;  // the payee: four millimetres over its minimum
    const ColumnWidths planned = PlanColumnWidths(wanted, 300, 1);
    ASSERT_TRUE(planned.fits);
    EXPECT_THAT(planned.widths[2], DoubleNear(30, 1e-9));
    EXPECT_THAT(Sum(planned.widths), DoubleNear(300, 0.1));
    // The same in another unit is the same table.
    std::vector<double> inDots;
    for (const double w : wanted) inDots.push_back(w * 47.24);
    const ColumnWidths dots = PlanColumnWidths(inDots, 300 * 47.24, 47.24);
    for (std::size_t c = 0; c < kRegisterColumnCount; ++c)
        EXPECT_THAT(dots.widths[c] / 47.24, DoubleNear(planned.widths[c], 1e-6)) << c;
}

TEST(RegisterTable, ATableTooWideForTheAreaIsSqueezedIntoIt) {
    const std::vector<double> wanted(kRegisterColumnCount, 0);
    const ColumnWidths planned = PlanColumnWidths(wanted, 150, 1);  // less than the 179 of the minimums
    EXPECT_FALSE(planned.fits);
    EXPECT_THAT(Sum(planned.widths), DoubleNear(150, 1e-9));
    EXPECT_THAT(planned.widths[7] / planned.widths[0], DoubleNear(36.0 / 7, 1e-9));
}

}  // namespace
