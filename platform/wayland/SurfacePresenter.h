#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/Proxies.h"
#include "platform/wayland/SharedBuffer.h"
#include "platform/wayland/SurfaceRole.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

class TSurface;
class TWaylandDisplay;
class TWaylandOutput;

// One output's part of a form's surface, shown on a surface of its own
// that covers that output (its role: TWaylandSurfaceRole). Each present
// copies what changed into a buffer the compositor does not hold, attaches
// it and damages only the changed areas.
class TWaylandSurfacePresenter final : private TWaylandSurfaceRoleEvents {
public:
    // part: the output's rectangle in the form's surface; title: the form's
    // caption, for a role that shows one.
    TWaylandSurfacePresenter(
        TWaylandDisplay& display, const TWaylandOutput& output, TRect part, const std::string& title);
    TWaylandSurfacePresenter(const TWaylandSurfacePresenter&) = delete;
    TWaylandSurfacePresenter& operator=(const TWaylandSurfacePresenter&) = delete;

    wl_surface* Surface() const { return m_surface.get(); }
    TRect Part() const { return m_part; }
    // The compositor took the surface away (its output went).
    bool Closed() const { return m_closed; }
    // The compositor asked the window to close, as a user's dismissal.
    bool CloseAsked() const { return m_closeAsked; }
    void Retitle(const std::string& title) { m_role->Retitle(title); }

    // Areas of the form's surface that changed: kept until a buffer is free
    // and the compositor has given the surface its size.
    void Changed(const std::vector<TRect>& areas);
    // Shows what changed; false when it has to wait for a buffer or the
    // compositor's size.
    bool Present(const TSurface& surface);

private:
    static constexpr std::size_t BufferCount = 2;
    static constexpr std::size_t MostDamageAreas = 256;

    // TWaylandSurfaceRoleEvents.
    void RoleConfigured(std::uint32_t serial, std::uint32_t width, std::uint32_t height) override;
    void RoleClosed() override { m_closed = true; }
    void RoleCloseAsked() override { m_closeAsked = true; }

    void Stale(const TRect& area);

    TWaylandDisplay& m_display;
    TRect m_part;
    TWlSurface m_surface;
    std::unique_ptr<TWaylandSurfaceRole> m_role; // goes before the surface
    TSize m_size {}; // the compositor's, once it has configured the surface
    std::optional<std::uint32_t> m_toAcknowledge;
    bool m_closed { false };
    bool m_closeAsked { false };
    std::array<std::unique_ptr<TWaylandSharedBuffer>, BufferCount> m_buffers;
    // Changed since the last commit, in the buffers' coordinates.
    std::vector<TRect> m_damage;
};

} // namespace Tarvex
