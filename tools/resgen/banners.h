// Advertising banners: ten of the maker, two of the bank.
// Every banner is 150 × 70; they are drawn in 32 bits here and reduced
// to 8 bits with a palette when written.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace banners {

constexpr int kWidth = 150;
constexpr int kHeight = 70;

// File names without extension, in order: KESTRIN1 … KESTRIN10,
// RAVOROZA01, RAVOROZA02.
QStringList names();

// The banner of that name (32-bit); a null image for an unknown name.
QImage banner(const QString &name);

} // namespace banners
