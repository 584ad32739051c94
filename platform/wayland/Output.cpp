#include "platform/wayland/Output.h"

namespace Tarvex {

namespace {

TWaylandOutput* Self(void* data) { return static_cast<TWaylandOutput*>(data); }

} // namespace

// The listeners are the output's own: each event sets what it tells.
const wl_output_listener TWaylandOutput::OutputListener {
    .geometry =
        [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
            const char*, const char*, std::int32_t) {
            Self(data)->m_place = TPoint { x, y };
        },
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
            if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
                Self(data)->m_mode = TSize { width, height };
        },
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, std::int32_t) {},
    .name = [](void* data, wl_output*, const char* name) { Self(data)->m_name = name; },
    .description = [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener TWaylandOutput::LogicalListener {
    .logical_position =
        [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
            Self(data)->m_hasLogicalPlace = true;
            Self(data)->m_logicalPlace = TPoint { x, y };
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
            Self(data)->m_hasLogicalSize = true;
            Self(data)->m_logicalSize = TSize { width, height };
        },
    .done = [](void*, zxdg_output_v1*) {},
    .name = [](void* data, zxdg_output_v1*, const char* name) { Self(data)->m_name = name; },
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

TWaylandOutput::TWaylandOutput(wl_output* output, std::uint32_t name)
    : m_output(output)
    , m_globalName(name)
{
    wl_output_add_listener(m_output.get(), &OutputListener, this);
}

void TWaylandOutput::Describe(zxdg_output_manager_v1* manager)
{
    if (manager == nullptr || m_logical)
        return;
    m_logical.reset(zxdg_output_manager_v1_get_xdg_output(manager, m_output.get()));
    zxdg_output_v1_add_listener(m_logical.get(), &LogicalListener, this);
}

TRect TWaylandOutput::Bounds() const
{
    const TPoint place = m_hasLogicalPlace ? m_logicalPlace : m_place;
    const TSize size = m_hasLogicalSize ? m_logicalSize : m_mode;
    return TRect { place.X, place.Y, place.X + size.Width, place.Y + size.Height };
}

} // namespace Tarvex
