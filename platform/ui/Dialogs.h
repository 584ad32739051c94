#pragma once

#include <string_view>

namespace Tarvex {

// The standard message boxes: modal, returning when the user closes them.
class TDialogs {
public:
    virtual ~TDialogs() = default;
    // Information icon, caption "Information", one "OK" button.
    virtual void ShowInformation(std::string_view text) = 0;
    // The application's default error report for an error nobody caught.
    virtual void ShowError(std::string_view text) = 0;
};

} // namespace Tarvex
