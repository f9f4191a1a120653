#include "core/exchange/DocumentLayout.h"

#include "core/base/Cp1251.h"
#include "core/exchange/PaymentOrder.h"
#include "support/ExchangeFileBuilder.h"
#include "support/ExchangeKeys.h"
#include "support/ExchangeText.h"

#include <gtest/gtest.h>

namespace {

// The header (lines 0 to 10), then one document per length (section line,
// number, payee, filler lines, end line), then the end of the file.
std::string FileWithDocuments(const std::vector<int>& lengths) {
    const ExchangeKeys& key = Keys();
    ExchangeFileBuilder file;
    file.Header();
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        file.DocumentStart(Win1251("Платежное поручение"))
            .Field(key.number, std::to_string(k + 1))
            .Field(key.payee1, Win1251("Получатель ") + std::to_string(k + 1));
        for (int j = 3; j < lengths[k] - 1; ++j) file.Field(key.payerAccount, "40702810900000012345");
        file.DocumentEnd();
    }
    return file.FileEnd().Take();
}

std::vector<std::pair<std::size_t, std::size_t>> Ranges(const DocumentLayout& layout) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (const DocumentRange& d : layout.documents) out.emplace_back(d.first, d.last);
    return out;
}

TEST(DocumentLayout, ThreeDocumentsOfThirtyFiveLinesFromLineEleven) {
    const ImportLines lines = ImportLines::FromBytes(FileWithDocuments({35, 35, 35}));
    const DocumentLayout layout = MeasureLayout(lines);
    EXPECT_EQ(layout.DocCount, 3);
    EXPECT_EQ(layout.DocStart, 11);
    EXPECT_EQ(layout.DocOffset, 35);
    EXPECT_EQ(Ranges(layout), (decltype(Ranges(layout)){{11, 45}, {46, 80}, {81, 115}}));
}

TEST(DocumentLayout, DocumentsOfDifferentLengthsAreEachFoundAtTheirOwnLines) {
    const ImportLines lines = ImportLines::FromBytes(FileWithDocuments({35, 34, 34, 40}));
    const DocumentLayout layout = MeasureLayout(lines);
    EXPECT_EQ(layout.DocOffset, 35);  // shown only; the first document's length
    EXPECT_EQ(Ranges(layout), (decltype(Ranges(layout)){{11, 45}, {46, 79}, {80, 113}, {114, 153}}));
    EXPECT_EQ(PayeeList(lines),
              (std::vector<std::string>{Win1251("Получатель 1"), Win1251("Получатель 2"), Win1251("Получатель 3"),
                                        Win1251("Получатель 4")}));
    EXPECT_EQ(ParseOrder(lines, layout, 3).Number, "4");
}

struct LayoutCase {
    const char* name;
    std::vector<std::string_view> lines;
    int docCount, docStart, docOffset;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
};

TEST(DocumentLayout, SectionAndEndLinesFoundByTheirStart) {
    const LayoutCase cases[] = {
        {"end before any section counts its index plus one",
         {"1CClientBankExchange", "КонецДокумента", "", "СекцияДокумент=Платежное поручение", "Номер=1",
          "КонецДокумента", "КонецФайла"},
         1, 3, 2, {{3, 5}}},
        {"a section without an end ends before the next section or the end of the file",
         {"1CClientBankExchange", "СекцияДокумент=Платежное поручение", "Номер=1", "",
          "СекцияДокумент=Платежное требование", "Номер=2", "КонецДокумента", "", "СекцияДокумент=Инкассовое поручение",
          "Номер=3"},
         3, 1, 6, {{1, 3}, {4, 6}, {8, 9}}},
        {"markers only at the start of a line; trailing spaces or more text after them are fine",
         {"1CClientBankExchange", "СекцияДокумент=Платежное поручение  ",
          "НазначениеПлатежа=см. СекцияДокумент=", " КонецДокумента", "КонецДокумента  ",
          "СекцияДокумент=Платежное поручение", "Номер=2", "КонецДокументаКонец"},
         2, 1, 4, {{1, 4}, {5, 7}}},
        {"a file without its header line: a section on line 0 is a document",
         {"СекцияДокумент=Платежное поручение", "Номер=1", "КонецДокумента", "СекцияДокумент=Платежное поручение",
          "КонецДокумента"},
         2, 0, 3, {{0, 2}, {3, 4}}},
        {"no sections at all", {"1CClientBankExchange", "ВерсияФормата=1.02", "КонецФайла"}, 0, 0, 0, {}},
    };
    for (const LayoutCase& c : cases) {
        const DocumentLayout layout = MeasureLayout(LinesOf(c.lines));
        EXPECT_EQ(layout.DocCount, c.docCount) << c.name;
        EXPECT_EQ(layout.DocStart, c.docStart) << c.name;
        EXPECT_EQ(layout.DocOffset, c.docOffset) << c.name;
        EXPECT_EQ(Ranges(layout), c.ranges) << c.name;
    }
}

TEST(DocumentLayout, DosCodePageFileHasNoDocuments) {
    std::string dos;
    for (int k = 0; k < 3; ++k)
        dos += ToDosCodePage(ExchangeText(
            {"СекцияДокумент=Платежное поручение", "Номер=1", "Получатель1=ООО Ромашка", "КонецДокумента"}));
    const ImportLines lines = ImportLines::FromBytes(Win1251("1CClientBankExchange\r\n") + dos);
    const DocumentLayout layout = MeasureLayout(lines);
    EXPECT_EQ(layout.DocCount, 0);
    EXPECT_EQ(layout.DocStart, 0);
    EXPECT_EQ(layout.DocOffset, 0);
    EXPECT_TRUE(PayeeList(lines).empty());
    EXPECT_EQ(LoadedLogLine(layout.DocCount), Win1251(" - загружено 0 платежных документов"));
}

TEST(PayeeList, EachEntryIsItsDocumentsOwnPayeeUnchangedOrEmpty) {
    const ImportLines lines = LinesOf({
        "1CClientBankExchange",
        "Получатель1=из заголовка",
        "СекцияДокумент=Платежное поручение",
        "Получатель=ИНН 7701234567 ООО «Ёлка» №5",
        "Получатель1=ООО «Ёлка» №5",
        "КонецДокумента",
        "СекцияДокумент=Платежное поручение",
        "Номер=2",
        "НазначениеПлатежа=Оплата. Получатель1=не ключ",
        "КонецДокумента",
        "СекцияДокумент=Платежное поручение",
        "Номер=3",
        "Получатель1=  ИП Иванов И.И. ",
        "КонецДокумента",
    });
    EXPECT_EQ(PayeeList(lines),
              (std::vector<std::string>{Win1251("ООО «Ёлка» №5"), "", Win1251("  ИП Иванов И.И. ")}));
}

}  // namespace
