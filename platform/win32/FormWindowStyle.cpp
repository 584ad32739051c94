#include "platform/ui/FormWindowStyle.h"

#include "platform/win32/FormWindowStyle.h"

namespace Tarvex {

namespace {
TFormWindowStyle Narrowed(const TWindowStyles& styles)
{
    return { static_cast<DWORD>(styles.Style), static_cast<DWORD>(styles.ExStyle) };
}
}

TFormWindowStyle BorderWindowStyle(TFormBorderStyle border) { return Narrowed(BorderWindowStyles(border)); }

TFormWindowStyle FormWindowStyle(const TForm& form) { return Narrowed(WindowStylesOf(form)); }

} // namespace Tarvex
