/*
 * Defines the callback types, input flags and close actions that controls and forms share, and
 * Fire, which calls a callback if one is set. Parameters passed by reference carry the handler's
 * answer back to the code that fired the event.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace Tarvex {

class TObject {
public:
    virtual ~TObject() = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift and mouse-button state of an input event, as flags.
using TShiftState = unsigned;
// One bit for each flag, so states combine with |: Shift with the left button is 1 + 8 = 9.
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Events: callbacks given the sender. An empty one is skipped.
using TNotifyEvent = std::function<void(TObject& sender)>;
using TMouseEvent = std::function<void(TObject& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject& sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject& sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject& sender, char& key)>;
using TCloseQueryEvent = std::function<void(TObject& sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject& sender, TCloseAction& action)>;

template <typename Event, typename... Args> void Fire(const Event& event, Args&&... args)
{
    // Forwarding keeps a variable a reference, so the caller sees what the handler wrote to it;
    // without a handler it keeps the caller's default.
    if (event)
        event(std::forward<Args>(args)...);
}

} // namespace Tarvex
