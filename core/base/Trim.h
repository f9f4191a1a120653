#pragma once
// To trim a text is to remove the characters with codes 0 to 32 (space and
// the control characters) from both of its ends; the bank record, the
// settings and the file-name fields all trim this way.
#include <string>
#include <string_view>

std::string_view TrimmedControls(std::string_view text);  // a view into text
std::string TrimControls(std::string_view text);
