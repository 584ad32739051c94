#pragma once

#include "platform/ui/Events.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>

namespace Tarvex {

class TWaylandDisplay;

// Where the seat's input goes: to the program's window that owns the
// surface, in that surface's own coordinates.
class TWaylandInputSink {
public:
    virtual void KeyDown(wl_surface* focus, std::uint16_t key, TShiftState shift, char text) = 0;
    virtual void PointerMoved(wl_surface* surface, TShiftState shift, int x, int y) = 0;
    virtual void PointerButton(
        wl_surface* surface, TMouseButton button, bool pressed, TShiftState shift, int x, int y) = 0;
    // Whether the pointer is to show no picture over the surface.
    virtual bool HidesCursor(wl_surface* surface) = 0;

protected:
    ~TWaylandInputSink() = default;
};

// The compositor's seat: its keyboard, read through the keymap it sends
// (xkbcommon), and its pointer, whose picture is taken away over a surface
// that hides the cursor. Keys repeat not: one press, one key.
class TWaylandSeat {
public:
    // A display without a seat gives a seat that never has input.
    TWaylandSeat(TWaylandDisplay& display, TWaylandInputSink& sink);
    TWaylandSeat(const TWaylandSeat&) = delete;
    TWaylandSeat& operator=(const TWaylandSeat&) = delete;

    // The pointer's picture again, after the sink's answer changed.
    void CursorChanged();

private:
    static const wl_seat_listener SeatListener;
    static const wl_keyboard_listener KeyboardListener;
    static const wl_pointer_listener PointerListener;

    void Capabilities(std::uint32_t capabilities);
    void Keymap(std::uint32_t format, int fd, std::uint32_t size);
    void Key(std::uint32_t key, std::uint32_t state);
    void Entered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void Button(std::uint32_t button, std::uint32_t state);

    TWaylandInputSink& m_sink;
    TXkbContext m_xkb { xkb_context_new(XKB_CONTEXT_NO_FLAGS) };
    TXkbKeymap m_keymap;
    TXkbState m_state; // after its keymap: goes first
    TWlSeat m_seat;
    TWlKeyboard m_keyboard;
    TWlPointer m_pointer;
    wl_surface* m_keyboardFocus { nullptr };
    wl_surface* m_pointerFocus { nullptr };
    std::uint32_t m_enterSerial { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    TShiftState m_buttons { 0 };
};

} // namespace Tarvex
