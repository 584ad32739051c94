/*
 * Stateless deleters turn four kinds of fontconfig handle into unique_ptr types, so an early
 * return frees whatever has been created so far. A failed create may be stored and then tested,
 * because unique_ptr skips the deleter for null.
 */
#pragma once

// Owners for fontconfig's C handles, each released by its own destroy call.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Tarvex {

struct TFcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct TFcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct TFcObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct TFcFontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

using TFcConfig = std::unique_ptr<FcConfig, TFcConfigDeleter>;
using TFcPattern = std::unique_ptr<FcPattern, TFcPatternDeleter>;
using TFcObjectSet = std::unique_ptr<FcObjectSet, TFcObjectSetDeleter>;
using TFcFontSet = std::unique_ptr<FcFontSet, TFcFontSetDeleter>;

} // namespace Tarvex
