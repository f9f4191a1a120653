#include "core/base/NumberAgreement.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberText.h"

CountForm CountFormOf(long long n) {
    // The last two digits decide; 11 to 14 take the form of 5 whatever their last digit.
    const long long lastTwo = (n < 0 ? -(n % 100) : n % 100);
    const long long last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return CountForm::Many;
    if (last == 1) return CountForm::One;
    if (last >= 2 && last <= 4) return CountForm::Few;
    return CountForm::Many;
}

std::string NounAfter(long long n, const CountedNoun& noun, GrammaticalCase grammaticalCase) {
    const CountForm form = CountFormOf(n);
    const char* word = nullptr;
    switch (grammaticalCase) {
        case GrammaticalCase::Nominative:
            word = form == CountForm::One ? noun.nominativeOne
                   : form == CountForm::Few ? noun.nominativeFew
                                            : noun.genitiveMany;
            break;
        case GrammaticalCase::Genitive:
            word = form == CountForm::One ? noun.genitiveOne : noun.genitiveMany;
            break;
        case GrammaticalCase::Prepositional:
            word = form == CountForm::One ? noun.prepositionalOne : noun.prepositionalMany;
            break;
    }
    return Win1251(word);
}

std::string Counted(long long n, const CountedNoun& noun, GrammaticalCase grammaticalCase) {
    return CountText(n) + " " + NounAfter(n, noun, grammaticalCase);
}

std::string CountedInLog(long long n, const CountedNoun& noun, GrammaticalCase grammaticalCase) {
    return std::to_string(n) + " " + NounAfter(n, noun, grammaticalCase);
}

std::string ForOneOrMore(long long n, const char* one, const char* more) { return Win1251(n == 1 ? one : more); }
