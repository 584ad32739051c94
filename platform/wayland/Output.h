#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>
#include <string>

namespace Tarvex {

// One output of the compositor and where it lies in the layout of all of
// them: its logical place and size, as xdg-output gives them, or else the
// place the output gives and the size of its current mode.
class TWaylandOutput {
public:
    // name: the registry's name of the output's global.
    TWaylandOutput(wl_output* output, std::uint32_t name);
    TWaylandOutput(const TWaylandOutput&) = delete;
    TWaylandOutput& operator=(const TWaylandOutput&) = delete;

    // Asks for the logical place; the answer comes with the next round trip.
    void Describe(zxdg_output_manager_v1* manager);

    wl_output* Get() const { return m_output.get(); }
    std::uint32_t GlobalName() const { return m_globalName; }
    const std::string& Name() const { return m_name; }
    TRect Bounds() const;

private:
    static const wl_output_listener OutputListener;
    static const zxdg_output_v1_listener LogicalListener;

    TWlOutput m_output;
    std::uint32_t m_globalName;
    TXdgOutput m_logical;
    std::string m_name;
    TPoint m_place {};
    TSize m_mode {};
    bool m_hasLogicalPlace { false };
    TPoint m_logicalPlace {};
    bool m_hasLogicalSize { false };
    TSize m_logicalSize {};
};

} // namespace Tarvex
