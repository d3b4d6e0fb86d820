#pragma once
#include <string>
#include <vector>

// Splits text at sep into exactly count parts; the last part keeps the rest of the text, and
// parts missing because the separators ran out repeat the last one present.
std::vector<std::string> splitFenParts(const std::string& text, char sep, std::size_t count);
