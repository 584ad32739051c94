#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarvex {

class TWaylandDisplay;
class TWaylandOutput;

// What the compositor says of a surface through its role, for the one that
// draws in it.
class TWaylandSurfaceRoleEvents {
public:
    // The size the compositor gives the surface (0: the client's choice),
    // to be acknowledged with serial before the commit that shows it.
    virtual void RoleConfigured(std::uint32_t serial, std::uint32_t width, std::uint32_t height) = 0;
    // The surface is gone for good (its output went).
    virtual void RoleClosed() = 0;
    // The compositor, or the user through it, asks the window to close.
    virtual void RoleCloseAsked() = 0;

protected:
    ~TWaylandSurfaceRoleEvents() = default;
};

// What makes a surface cover one output: a layer surface over everything,
// or a full-screen window where the compositor has no layer shell.
class TWaylandSurfaceRole {
public:
    virtual ~TWaylandSurfaceRole() = default;
    virtual void AcknowledgeConfigure(std::uint32_t serial) = 0;
    // The form's caption changed: a window shows it, a layer surface has none.
    virtual void Retitle(const std::string& title) = 0;
};

// Throws, with what tarvex can do instead, when the compositor offers
// neither layer shell nor desktop shell: said at start, before any form.
void RequireSurfaceRole(const TWaylandDisplay& display);

// The role for the surface on that output: a layer surface where the
// compositor has layer shell, else a full-screen window titled title. Its
// first commit, with no buffer, asks the compositor for the size.
std::unique_ptr<TWaylandSurfaceRole> MakeSurfaceRole(TWaylandDisplay& display, wl_surface* surface,
    const TWaylandOutput& output, const std::string& title, TWaylandSurfaceRoleEvents& events);

// A configured surface's size: the compositor's, or in a dimension it left
// to the client (0), the output's.
TSize ConfiguredSize(std::uint32_t width, std::uint32_t height, TSize output);

} // namespace Tarvex
