#pragma once

#include <string>
#include <vector>

namespace Tarvex {

// The family names of the fonts fontconfig knows: each font's first (its
// primary) family name, once, in case-insensitive order. With them the
// other system's faces that fontconfig answers with an installed metric
// twin ("Courier New" where Liberation Mono is), so that a record naming
// one finds it in the list, as it would there.
std::vector<std::string> FontconfigFamilies();

// Names made unique (letters in any case counting as the same name, the
// first spelling kept) and sorted case-insensitively.
std::vector<std::string> SortedFamilyNames(std::vector<std::string> names);

} // namespace Tarvex
