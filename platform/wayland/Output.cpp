/*
 * Gathers what wl_output and xdg-output say of one output and derives its rectangle in the layout
 * and its scale figures from that. The events only fill in fields; the done events run the changed
 * callback, so that a reader sees a finished set of values. Once Describe has attached an
 * xdg-output, the place and size it reports win over those of wl_output.
 */
#include "platform/wayland/Output.h"

#include <utility>

namespace Tarvex {

namespace {

TWaylandOutput* Self(void* data) { return static_cast<TWaylandOutput*>(data); }

// The 180 degree turn and the plain flips keep width and height as they are, so they count as not
// turned.
bool TurnsAQuarter(std::int32_t transform)
{
    switch (transform) {
    case WL_OUTPUT_TRANSFORM_90:
    case WL_OUTPUT_TRANSFORM_270:
    case WL_OUTPUT_TRANSFORM_FLIPPED_90:
    case WL_OUTPUT_TRANSFORM_FLIPPED_270:
        return true;
    default:
        return false;
    }
}

} // namespace

// The listeners are the output's own: each event sets what it tells, and
// done says it is all told.
const wl_output_listener TWaylandOutput::OutputListener {
    .geometry =
        [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
            const char*, const char*, std::int32_t transform) {
            Self(data)->m_place = TPoint { x, y };
            Self(data)->m_turned = TurnsAQuarter(transform);
        },
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
            // An output may announce several modes; those not in use must not overwrite the
            // current one's size.
            if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
                Self(data)->m_mode = TSize { width, height };
        },
    .done =
        [](void* data, wl_output*) {
            // Set before the callback, so that Ready() already counts this done when the callback
            // asks.
            Self(data)->m_done = true;
            Self(data)->m_changed();
        },
    .scale = [](void* data, wl_output*, std::int32_t factor) { Self(data)->m_scale = factor > 0 ? factor : 1; },
    .name = [](void* data, wl_output*, const char* name) { Self(data)->m_name = name; },
    .description = [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener TWaylandOutput::LogicalListener {
    .logical_position =
        [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
            // A flag is needed because 0,0 is a valid place and could not stand for "not told
            // yet".
            Self(data)->m_hasLogicalPlace = true;
            Self(data)->m_logicalPlace = TPoint { x, y };
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
            Self(data)->m_hasLogicalSize = true;
            Self(data)->m_logicalSize = TSize { width, height };
        },
    // From version 3 on the output's own done follows instead.
    .done = [](void* data, zxdg_output_v1*) { Self(data)->m_changed(); },
    .name = [](void* data, zxdg_output_v1*, const char* name) { Self(data)->m_name = name; },
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

TWaylandOutput::TWaylandOutput(wl_output* output, std::uint32_t name, std::function<void()> changed)
    : m_output(output)
    , m_globalName(name)
    , m_changed(std::move(changed))
    // Before version 2 an output says no done: what it says on binding is all.
    , m_done(wl_output_get_version(output) < WL_OUTPUT_DONE_SINCE_VERSION)
{
    // The listener keeps this pointer, so the object must stay at its address as long as the proxy
    // lives.
    wl_output_add_listener(m_output.get(), &OutputListener, this);
}

void TWaylandOutput::Describe(zxdg_output_manager_v1* manager)
{
    if (manager == nullptr || m_logical)
        return;
    // From here Ready() is false, even if it was true before, until the logical size arrives. A
    // second call returns above and keeps the first xdg-output.
    m_logical.reset(zxdg_output_manager_v1_get_xdg_output(manager, m_output.get()));
    zxdg_output_v1_add_listener(m_logical.get(), &LogicalListener, this);
}

// Right and bottom are place plus size. For example, a turned 3840x2160 mode at scale 2 and place
// 1920,0 becomes 2160x3840, then 1080x1920, which gives 1920,0,3000,1920.
TRect TWaylandOutput::Bounds() const
{
    const TPoint place = m_hasLogicalPlace ? m_logicalPlace : m_place;
    // Without xdg-output: the mode, turned as the output is, over its scale.
    TSize size = m_turned ? TSize { m_mode.Height, m_mode.Width } : m_mode;
    // The scale listener keeps m_scale at 1 or more, so this cannot divide by zero.
    size = TSize { size.Width / m_scale, size.Height / m_scale };
    if (m_hasLogicalSize)
        size = m_logicalSize;
    return TRect { place.X, place.Y, place.X + size.Width, place.Y + size.Height };
}

TWaylandOutputScale TWaylandOutput::Scale() const
{
    // An empty logical size tells OutputScale() that it is not known, which makes it fall back to
    // the integer scale.
    return TWaylandOutputScale { .Logical = m_hasLogicalSize ? m_logicalSize : TSize {},
        .Mode = m_mode,
        .Turned = m_turned,
        .IntegerScale = m_scale };
}

} // namespace Tarvex
