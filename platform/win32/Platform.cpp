#include "platform/win32/Platform.h"

namespace Tarvex {

TWin32Platform::TWin32Platform() { m_forms.ServeHandOffs(m_mainThread); }

} // namespace Tarvex
