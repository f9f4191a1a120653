#pragma once
// A Russian noun agrees with the number before it, and the form it takes
// depends on the number's last two digits and on the case the sentence puts
// the phrase in: "1 документ", "2 документа", "5 документов"; "у 1 документа",
// "у 5 документов"; "в 1 документе", "в 3 документах". Every text that puts a
// noun after a number takes its form from here.
#include <string>

// What the number's last two digits ask of the noun after it: 1, 21, 101 …;
// 2–4, 22–24 …; 0, 5–20, 25–30, 111–114 ….
enum class CountForm { One, Few, Many };
CountForm CountFormOf(long long n);

enum class GrammaticalCase { Nominative, Genitive, Prepositional };

// A noun, with the adjectives before it where it has any, in each form a
// counted phrase takes. UTF-8 literals; the texts get them in 1251.
struct CountedNoun {
    const char* nominativeOne;      // 1 платежный документ
    const char* nominativeFew;      // 3 платежных документа
    const char* genitiveOne;        // у 1 платежного документа
    const char* genitiveMany;       // 5 платежных документов; у 3 платежных документов
    const char* prepositionalOne;   // в 1 платежном документе
    const char* prepositionalMany;  // в 3 платежных документах
};

// The nouns the program counts, one row each.
namespace nouns {
inline constexpr CountedNoun kDocument{"документ", "документа", "документа", "документов", "документе", "документах"};
inline constexpr CountedNoun kPaymentDocument{"платежный документ",   "платежных документа",
                                              "платежного документа", "платежных документов",
                                              "платежном документе",  "платежных документах"};
inline constexpr CountedNoun kByte{"байт", "байта", "байта", "байт", "байте", "байтах"};
inline constexpr CountedNoun kLine{"строка", "строки", "строки", "строк", "строке", "строках"};
inline constexpr CountedNoun kRouble{"рубль", "рубля", "рубля", "рублей", "рубле", "рублях"};
inline constexpr CountedNoun kKopeck{"копейка", "копейки", "копейки", "копеек", "копейке", "копейках"};
inline constexpr CountedNoun kSheet{"лист", "листа", "листа", "листов", "листе", "листах"};
inline constexpr CountedNoun kPayer{"плательщик", "плательщика", "плательщика", "плательщиков", "плательщике",
                                    "плательщиках"};
inline constexpr CountedNoun kOrder{"поручение", "поручения", "поручения", "поручений", "поручении", "поручениях"};
inline constexpr CountedNoun kExportRun{"экспорт", "экспорта", "экспорта", "экспортов", "экспорте", "экспортах"};
}  // namespace nouns

// The noun's form after n (1251): NounAfter(21, kDocument, Genitive) is "документа".
std::string NounAfter(long long n, const CountedNoun& noun,
                      GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

// The number and its noun (1251): "5 документов", "3 000 документов" (the
// number's groups joined by a no-break space, NumberText.h).
std::string Counted(long long n, const CountedNoun& noun, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);
// The same with the number in plain digits, for a line of the log, whose
// lines write their numbers so: "загружено 3000 платежных документов".
std::string CountedInLog(long long n, const CountedNoun& noun,
                         GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

// What a sentence says of the things counted, beside the number rather than
// after it, agrees with how many they are: one document is "он", "такое
// поручение", "платеж может быть не зачтен"; two or twenty-one are "они",
// "такие поручения", "платежи могут быть не зачтены". one and more are UTF-8
// literals; the text is 1251.
std::string ForOneOrMore(long long n, const char* one, const char* more);
