#pragma once
// An amount of money in words, as Russian payment documents write it: the
// roubles in words, the kopecks in two digits, the first letter capital:
// "Сто тридцать девять миллионов сто тридцать три тысячи восемьсот
// восемьдесят шесть рублей 09 копеек".
#include "core/checks/Amounts.h"

#include <string>

// The amount in words (1251); any sum a KopeckSum can hold.
std::string AmountInWords(const KopeckSum& amount);
