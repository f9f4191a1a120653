#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"

#include <gtest/gtest.h>

namespace {

struct Agreement {
    long long n;
    const char* nominative;
    const char* genitive;
    const char* prepositional;
};

// Written out by hand, as a Russian reader expects each phrase.
const Agreement kDocuments[] = {
    {0, "0 документов", "0 документов", "0 документах"},
    {1, "1 документ", "1 документа", "1 документе"},
    {2, "2 документа", "2 документов", "2 документах"},
    {4, "4 документа", "4 документов", "4 документах"},
    {5, "5 документов", "5 документов", "5 документах"},
    {11, "11 документов", "11 документов", "11 документах"},
    {12, "12 документов", "12 документов", "12 документах"},
    {14, "14 документов", "14 документов", "14 документах"},
    {21, "21 документ", "21 документа", "21 документе"},
    {22, "22 документа", "22 документов", "22 документах"},
    {25, "25 документов", "25 документов", "25 документах"},
    {101, "101 документ", "101 документа", "101 документе"},
    {111, "111 документов", "111 документов", "111 документах"},
    {112, "112 документов", "112 документов", "112 документах"},
    {121, "121 документ", "121 документа", "121 документе"},
    {1022, "1\u00A0022 документа", "1\u00A0022 документов", "1\u00A0022 документах"},
    {1000011, "1\u00A0000\u00A0011 документов", "1\u00A0000\u00A0011 документов", "1\u00A0000\u00A0011 документах"},
};

TEST(NumberAgreement, DocumentInEachCase) {
    for (const Agreement& row : kDocuments) {
        EXPECT_EQ(Counted(row.n, nouns::kDocument), Win1251(row.nominative)) << row.n;
        EXPECT_EQ(Counted(row.n, nouns::kDocument, GrammaticalCase::Genitive), Win1251(row.genitive)) << row.n;
        EXPECT_EQ(Counted(row.n, nouns::kDocument, GrammaticalCase::Prepositional), Win1251(row.prepositional))
            << row.n;
    }
}

TEST(NumberAgreement, AdjectiveAndNounTakeTheirOwnForms) {
    // After 2–4 the adjective stands in the genitive plural, the noun in the genitive singular.
    EXPECT_EQ(Counted(1, nouns::kPaymentDocument), Win1251("1 платежный документ"));
    EXPECT_EQ(Counted(3, nouns::kPaymentDocument), Win1251("3 платежных документа"));
    EXPECT_EQ(Counted(7, nouns::kPaymentDocument), Win1251("7 платежных документов"));
    EXPECT_EQ(Counted(21, nouns::kPaymentDocument, GrammaticalCase::Genitive), Win1251("21 платежного документа"));
    EXPECT_EQ(Counted(3, nouns::kPaymentDocument, GrammaticalCase::Prepositional),
              Win1251("3 платежных документах"));
    EXPECT_EQ(Counted(1022, nouns::kByte), Win1251("1\u00A0022 байта"));
    EXPECT_EQ(Counted(5, nouns::kLine, GrammaticalCase::Genitive), Win1251("5 строк"));
}

// The log writes its numbers in plain digits, as its fixed lines have them.
TEST(NumberAgreement, TheLogsCountsAreInPlainDigits) {
    EXPECT_EQ(CountedInLog(3000, nouns::kPaymentDocument), Win1251("3000 платежных документов"));
    EXPECT_EQ(CountedInLog(21, nouns::kDocument, GrammaticalCase::Genitive), Win1251("21 документа"));
}

// What is said of the things counted beside the number is singular for one
// of them alone; twenty-one documents are many.
TEST(NumberAgreement, WordsBesideTheNumberAreSingularForOneAlone) {
    for (const long long n : {1LL, 2LL, 5LL, 11LL, 21LL, 101LL})
        EXPECT_EQ(ForOneOrMore(n, "такое поручение", "такие поручения"),
                  Win1251(n == 1 ? "такое поручение" : "такие поручения"))
            << n;
}

TEST(NumberAgreement, FormOfNegativeAndLargeNumbers) {
    EXPECT_EQ(CountFormOf(-1), CountForm::One);
    EXPECT_EQ(CountFormOf(-13), CountForm::Many);
    EXPECT_EQ(CountFormOf(9223372036854775807LL), CountForm::Many);  // …07
    EXPECT_EQ(CountFormOf(-9223372036854775807LL - 1), CountForm::Many);  // …08
    EXPECT_EQ(NounAfter(2, nouns::kDocument), Win1251("документа"));
}

}  // namespace
