// The one question before an export: how it names documents, how many it
// names, and its one question at the end.
#include "core/exchange/ExportQuestion.h"

#include "core/base/Cp1251.h"

#include <gtest/gtest.h>

namespace {

// Summaries view into texts that live as long as the test.
struct Documents {
    std::vector<std::string> numbers, payees;
    std::vector<DocumentSummary> summaries;
    explicit Documents(std::vector<std::pair<const char*, const char*>> numberAndPayee) {
        for (const auto& [number, payee] : numberAndPayee) {
            numbers.push_back(number);
            payees.push_back(Win1251(payee));
        }
        for (std::size_t k = 0; k < numbers.size(); ++k) summaries.push_back({payees[k], numbers[k], {}});
    }
};

TEST(ExportQuestion, ADocumentIsNamedByItsNumberOrItsPlaceWithItsPayeeAndDetailInOneBracket) {
    const Documents documents({{"12", " ООО «Ромашка» "}, {"", "ИП Бета"}, {"7", ""}, {"", ""}});
    const struct {
        int k;
        const char* detail;
        const char* name;
    } cases[] = {
        {0, "", "№\u00A012 (ООО «Ромашка»)"},
        {0, "строка 345", "№\u00A012 (ООО «Ромашка», строка 345)"},
        {1, "", "без номера (2-й по порядку, ИП Бета)"},
        {2, "строка 9", "№\u00A07 (строка 9)"},
        {2, "", "№\u00A07"},
        {3, "", "без номера (4-й по порядку)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(DocumentName(documents.summaries, c.k, Win1251(c.detail))), c.name) << c.k << c.detail;
}

TEST(ExportQuestion, APointNamesFiveDocumentsAndCountsTheRestInRussian) {
    std::vector<std::pair<const char*, const char*>> many;
    const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                             "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26"};
    for (const char* number : numbers) many.push_back({number, ""});
    const Documents documents(many);
    const struct {
        int count;
        const char* ending;
    } cases[] = {
        {1, ": №\u00A01."},
        {5, ": №\u00A01, №\u00A02, №\u00A03, №\u00A04, №\u00A05."},
        {6, "№\u00A05 и еще 1 документ."},
        {7, "№\u00A05 и еще 2 документа."},
        {10, "№\u00A05 и еще 5 документов."},
        {26, "№\u00A05 и еще 21 документ."},
    };
    for (const auto& c : cases) {
        std::vector<int> listed;
        for (int k = 0; k < c.count; ++k) listed.push_back(k);
        const std::string point = Cp1251ToUtf8(DocumentsPoint(Win1251("Суть"), documents.summaries, listed));
        EXPECT_EQ(point.rfind("Суть: №\u00A01", 0), 0u) << point;
        EXPECT_EQ(point.substr(point.size() - std::string(c.ending).size()), c.ending) << point;
        EXPECT_EQ(point.find("№\u00A06,"), std::string::npos) << point;
    }
}

TEST(ExportQuestion, EveryPointIsABulletAndOneQuestionEndsTheBox) {
    ExportQuestion question;
    question.points = {Win1251("Первое."), Win1251("Второе.")};
    EXPECT_EQ(Cp1251ToUtf8(QuestionText(question)), "• Первое.\n• Второе.\nЭкспортировать все равно?");
    question.offersOnlyNew = true;
    EXPECT_EQ(Cp1251ToUtf8(QuestionText(question)),
              "• Первое.\n• Второе.\nЭкспортировать только новые документы (без экспортированных раньше) или все?");
}

}  // namespace
