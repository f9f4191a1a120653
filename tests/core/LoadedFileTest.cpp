// The loaded exchange file and the current document, without any window: what
// a load keeps, what a failed load leaves, and the selection of an export run.
#include "core/exchange/DocumentSelection.h"
#include "core/exchange/LoadedFile.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "support/ExchangeText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

std::string TwoOrders() {
    return ExchangeText({"1CClientBankExchange", "ВерсияФормата=1.02", "Кодировка=Windows", "Отправитель=Бухгалтерия",
                         "ДатаСоздания=20.12.2026", "ВремяСоздания=09:41:07", "РасчСчет=40702810900000001234",
                         "Документ=Платежное поручение", "", "", "",
                         "СекцияДокумент=Платежное поручение", "Номер=1", "Сумма=100.00", "Получатель1=ООО Альфа",
                         "КонецДокумента",
                         "СекцияДокумент=Платежное поручение", "Номер=2", "Сумма=200.00", "Получатель1=ООО Бета",
                         "КонецДокумента", "КонецФайла"});
}

class Loaded : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) { return dir.Write("1c_to_kl.txt", bytes).string(); }
    TempDir dir;
    LoadedFile file;
};

TEST_F(Loaded, ALoadKeepsTheHeaderTheLayoutAndThePayees) {
    EXPECT_FALSE(file.HasLoaded());
    file.Load(Write(TwoOrders()));
    EXPECT_TRUE(file.HasLoaded());
    EXPECT_EQ(file.Header()[static_cast<std::size_t>(HeaderField::FormatVersion)], "1.02");
    EXPECT_FALSE(file.Header()[static_cast<std::size_t>(HeaderField::Encoding)] == std::nullopt);
    EXPECT_EQ(file.DocCount(), 2);
    EXPECT_EQ(file.DocStart(), 11);
    EXPECT_EQ(file.DocOffset(), 5);
    ASSERT_EQ(file.Summaries().size(), 2u);
    EXPECT_EQ(file.Summaries()[0].payee, Win1251("ООО Альфа"));
    EXPECT_EQ(file.Summaries()[1].payee, Win1251("ООО Бета"));
    EXPECT_EQ(file.Summaries()[1].number, "2");
    file.DocIndex = 1;
    EXPECT_EQ(file.ParseDocument().Amount, "200.00");
    EXPECT_EQ(file.CurrentOrder().Number, "2");
}

TEST_F(Loaded, AFailedLoadLeavesNoDocument) {
    file.Load(Write(TwoOrders()));
    file.DocIndex = 1;
    file.ParseDocument();
    // Text, but nothing of an exchange file in it.
    const std::string path = Write("hello\r\nworld\r\n");
    EXPECT_THROW(file.Load(path), NotAnExchangeFileError);
    EXPECT_FALSE(file.IsMeasured());
    EXPECT_FALSE(file.IsCurrentFor(path));
    EXPECT_TRUE(file.Summaries().empty());
    EXPECT_EQ(file.DocCount(), 0);
    file.DocIndex = 0;
    EXPECT_THROW(file.ParseDocument(), IndexError);
    EXPECT_EQ(file.CurrentOrder().Number, "");  // nothing of the former file is left to show
}

TEST_F(Loaded, AFileThatCannotBeReadLeavesNoHeaderValue) {
    file.Load(Write(TwoOrders()));
    EXPECT_THROW(file.Load(dir.ProgramDir() + "missing.txt"), FileError);
    for (const auto& value : file.Header()) EXPECT_EQ(value, std::nullopt);
}

TEST_F(Loaded, AFileWithoutDocumentsShowsAnEmptyOrder) {
    file.Load(Write(TwoOrders()));
    file.DocIndex = 1;
    file.ParseDocument();
    file.Load(Write(ExchangeText({"1CClientBankExchange", "ВерсияФормата=1.02", "", "", "", "", "", "", "", "", "",
                                  "КонецФайла"})));
    file.DocIndex = 0;
    EXPECT_EQ(file.ParseDocument().Amount, "");
    file.DocIndex = 1;
    EXPECT_THROW(file.ParseDocument(), IndexError);
}

TEST(DocumentSelection, RangesSelectTheirEntriesAndAMissingEntryIsAnIndexError) {
    DocumentSelection selection(5);
    selection.Select(0, 0);
    selection.Select(2, 3);
    selection.Select(4, 9);  // a range past the list takes only its entries
    std::vector<bool> got;
    for (int k = 0; k < 5; ++k) got.push_back(selection.IsSelected(k));
    EXPECT_EQ(got, (std::vector<bool>{true, false, true, true, true}));
    EXPECT_THROW(selection.IsSelected(5), IndexError);
    EXPECT_THROW(selection.IsSelected(-1), IndexError);
}

}  // namespace
