/*
 * Turns the seat's Wayland events into calls on the input sink, naming the surface that has the
 * focus. The announced capabilities decide whether a keyboard and a pointer are held. Enter and
 * leave events set the focus that later key, motion and button events go to; without one they are
 * dropped. Keys also need a keymap first, and the xkb state made from it supplies the modifiers of
 * pointer events too, joined with the buttons held.
 */
#include "platform/wayland/Seat.h"

#include "platform/core/posix/FileDescriptor.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/KeyMap.h"
#include "platform/x11/KeyMap.h"

#include <sys/mman.h>

namespace Tarvex {

namespace {

// The pointer given when a listener was added comes back here, so the seat must stay at one
// address while its proxies live.
TWaylandSeat* Self(void* data) { return static_cast<TWaylandSeat*>(data); }

// A key's code on the wire is the kernel's; xkbcommon counts from 8, as X does.
constexpr std::uint32_t XkbKeyOffset = 8;

} // namespace

// libwayland aborts on an event whose handler is null, so events of no interest here get empty
// handlers too, in all three tables.
const wl_seat_listener TWaylandSeat::SeatListener {
    .capabilities = [](void* data, wl_seat*, std::uint32_t capabilities) { Self(data)->Capabilities(capabilities); },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_keyboard_listener TWaylandSeat::KeyboardListener {
    .keymap = [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                  std::uint32_t size) { Self(data)->Keymap(format, fd, size); },
    .enter = [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                 wl_array*) { Self(data)->m_keyboardFocus = surface; },
    .leave =
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
            // A leave for a surface that no longer has the focus must not clear the one that has.
            if (Self(data)->m_keyboardFocus == surface)
                Self(data)->m_keyboardFocus = nullptr;
        },
    .key = [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
               std::uint32_t state) { Self(data)->Key(key, state); },
    .modifiers =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
            std::uint32_t locked, std::uint32_t group) {
            if (xkb_state* state = Self(data)->m_state.get())
                xkb_state_update_mask(state, depressed, latched, locked, 0, 0, group);
        },
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_pointer_listener TWaylandSeat::PointerListener {
    .enter = [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                 wl_fixed_t y) { Self(data)->Entered(serial, surface, x, y); },
    .leave =
        [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
            if (Self(data)->m_pointerFocus == surface)
                Self(data)->m_pointerFocus = nullptr;
        },
    .motion =
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
            TWaylandSeat& seat = *Self(data);
            // Fixed-point coordinates carry 8 fraction bits and lose them here: 2688 is 10.5 and
            // becomes 10. The position is kept for button events, which bring none of their own.
            seat.m_pointerX = wl_fixed_to_int(x);
            seat.m_pointerY = wl_fixed_to_int(y);
            if (seat.m_pointerFocus != nullptr)
                seat.m_sink.PointerMoved(seat.m_pointerFocus, ModifierShiftState(seat.m_state.get(), seat.m_buttons),
                    seat.m_pointerX, seat.m_pointerY);
        },
    .button = [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                  std::uint32_t state) { Self(data)->Button(button, state); },
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

TWaylandSeat::TWaylandSeat(TWaylandDisplay& display, TWaylandInputSink& sink)
    : m_sink(sink)
{
    // Name 0 stands for no seat: nothing is bound and no listener added, so no event ever comes.
    if (display.SeatName() == 0)
        return;
    m_seat.reset(static_cast<wl_seat*>(
        wl_registry_bind(display.Registry(), display.SeatName(), &wl_seat_interface, display.SeatVersion())));
    wl_seat_add_listener(m_seat.get(), &SeatListener, this);
}

void TWaylandSeat::Capabilities(std::uint32_t capabilities)
{
    // The event comes again whenever a device appears or goes, and lists all that are there.
    // Comparing it with the proxies held keeps a repeated capability from making a second one.
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && !m_keyboard) {
        m_keyboard.reset(wl_seat_get_keyboard(m_seat.get()));
        wl_keyboard_add_listener(m_keyboard.get(), &KeyboardListener, this);
    } else if (!keyboard && m_keyboard) {
        m_keyboard.reset();
        // The dropped proxy delivers no leave event any more, so the focus is cleared by hand.
        m_keyboardFocus = nullptr;
    }
    if (pointer && !m_pointer) {
        m_pointer.reset(wl_seat_get_pointer(m_seat.get()));
        wl_pointer_add_listener(m_pointer.get(), &PointerListener, this);
    } else if (!pointer && m_pointer) {
        m_pointer.reset();
        m_pointerFocus = nullptr;
    }
}

// A keymap that cannot be read leaves the keys without symbols: they then
// reach no form, and the pointer still ends the saver.
void TWaylandSeat::Keymap(std::uint32_t format, int fd, std::uint32_t size)
{
    // The descriptor is ours from here on, and is closed on each early return too.
    const TFileDescriptor file(fd);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || !m_xkb || size == 0)
        return;
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (text == MAP_FAILED)
        return;
    // The size counts the closing null byte, which the parser is not to see; a size of 0 was
    // turned away above, as size - 1 would wrap round.
    TXkbKeymap keymap(xkb_keymap_new_from_buffer(
        m_xkb.get(), static_cast<const char*>(text), size - 1, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
    if (!keymap)
        return;
    TXkbState state(xkb_state_new(keymap.get()));
    if (!state)
        return;
    // Replaced only once both are made, so a failed keymap leaves the former one in use. The state
    // goes first, as it refers to its keymap.
    m_state = std::move(state);
    m_keymap = std::move(keymap);
}

void TWaylandSeat::Key(std::uint32_t key, std::uint32_t state)
{
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !m_state || m_keyboardFocus == nullptr)
        return;
    // Code 30 on the wire is looked up as 38.
    const xkb_keycode_t code = key + XkbKeyOffset;
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(m_state.get(), code);
    char text[8] = {};
    const int length = xkb_state_key_get_utf8(m_state.get(), code, text, sizeof text);
    // Only a character of one byte is one the forms read.
    const char character = length == 1 ? text[0] : '\0';
    m_sink.KeyDown(m_keyboardFocus, VirtualKeyOf(symbol), ModifierShiftState(m_state.get(), m_buttons), character);
}

void TWaylandSeat::Entered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    // Focus and serial are stored before the cursor is touched, since CursorChanged reads both.
    // The pointer's picture is undefined on entry, so it is settled at each one.
    m_pointerFocus = surface;
    m_enterSerial = serial;
    m_pointerX = wl_fixed_to_int(x);
    m_pointerY = wl_fixed_to_int(y);
    CursorChanged();
}

// Without a cursor theme of its own the program can only take the picture
// away; one it shows is the compositor's.
void TWaylandSeat::CursorChanged()
{
    // A null surface hides the pointer. The request must carry the serial of the latest enter, or
    // the compositor ignores it.
    if (m_pointer && m_pointerFocus != nullptr && m_sink.HidesCursor(m_pointerFocus))
        wl_pointer_set_cursor(m_pointer.get(), m_enterSerial, nullptr, 0, 0);
}

void TWaylandSeat::Button(std::uint32_t button, std::uint32_t state)
{
    TMouseButton which = TMouseButton::mbLeft;
    TShiftState flag = 0;
    if (!PointerButtonOf(button, which, flag) || m_pointerFocus == nullptr)
        return;
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // The shift state of a press holds the button; that of a release not.
    m_buttons = pressed ? m_buttons | flag : m_buttons & ~flag;
    m_sink.PointerButton(
        m_pointerFocus, which, pressed, ModifierShiftState(m_state.get(), m_buttons), m_pointerX, m_pointerY);
}

} // namespace Tarvex
