#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/OutputScale.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tarvex {

// One output of the compositor and where it lies in the layout of all of
// them: its logical place and size, as xdg-output gives them, or else the
// place the output gives and the size of its current mode; and its scale.
// Whatever it says anew (each wl_output.done, or xdg-output's own done
// before its version 3) is told through the changed callback.
class TWaylandOutput {
public:
    // name: the registry's name of the output's global.
    TWaylandOutput(wl_output* output, std::uint32_t name, std::function<void()> changed);
    TWaylandOutput(const TWaylandOutput&) = delete;
    TWaylandOutput& operator=(const TWaylandOutput&) = delete;

    // Asks for the logical place; the answer comes with the next round trip.
    void Describe(zxdg_output_manager_v1* manager);

    wl_output* Get() const { return m_output.get(); }
    std::uint32_t GlobalName() const { return m_globalName; }
    const std::string& Name() const { return m_name; }
    // Whether the output has told all it has to say (and its logical size,
    // when asked) at least once: until then it is no part of the layout.
    bool Ready() const { return m_done && (!m_logical || m_hasLogicalSize); }
    TRect Bounds() const;
    TWaylandOutputScale Scale() const;

private:
    static const wl_output_listener OutputListener;
    static const zxdg_output_v1_listener LogicalListener;

    TWlOutput m_output;
    std::uint32_t m_globalName;
    std::function<void()> m_changed;
    TXdgOutput m_logical;
    std::string m_name;
    TPoint m_place {};
    TSize m_mode {};
    bool m_turned { false };
    int m_scale { 1 };
    bool m_done { false };
    bool m_hasLogicalPlace { false };
    TPoint m_logicalPlace {};
    bool m_hasLogicalSize { false };
    TSize m_logicalSize {};
};

} // namespace Tarvex
