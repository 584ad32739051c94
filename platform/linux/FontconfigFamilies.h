#pragma once

#include <string>
#include <vector>

namespace Tarvex {

// The family names of the fonts fontconfig knows: each font's first (its
// primary) family name, once, in case-insensitive order.
std::vector<std::string> FontconfigFamilies();

// Names made unique (letters in any case counting as the same name, the
// first spelling kept) and sorted case-insensitively.
std::vector<std::string> SortedFamilyNames(std::vector<std::string> names);

} // namespace Tarvex
