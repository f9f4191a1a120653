#pragma once
// 1251 text to and from the Unicode strings of widgets.
#include <QString>
#include <string>

QString FromCp1251(const std::string& text);
std::string ToCp1251(const QString& text);
