#include "platform/headless/Platform.h"

namespace Tarvex {

THeadlessPlatform::THeadlessPlatform(TRegistryStore& registry, TRandom& random, int screenWidth, int screenHeight)
    : m_services(registry, random, screenWidth, screenHeight)
{
    m_windows.ServeHandOffs(m_services.MainThread());
}

} // namespace Tarvex
