// Advertising banners: ten of the maker, two of the bank.
// Every banner is 150 × 70, and drawn again at twice that for screens of
// 125 % and more; they are drawn in 32 bits here and reduced to 8 bits with
// a palette when written.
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

// The banner of that name (32-bit), `scale` times its size: the same
// drawing on a finer grid. A null image for an unknown name.
QImage banner(const QString &name, int scale = 1);

} // namespace banners
