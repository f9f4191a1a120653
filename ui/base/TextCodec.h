#pragma once
// 1251 text to and from the Unicode strings of widgets.
#include <QString>
#include <string>
#include <string_view>

QString FromCp1251(std::string_view text);
std::string ToCp1251(const QString& text);
