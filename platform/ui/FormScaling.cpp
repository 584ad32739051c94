#include "platform/ui/Form.h"

#include "platform/core/ScaleValue.h"

#include <algorithm>

namespace Tarvex {

// Once, after the reading, as the class library scales a form: sizes set
// later by code are taken as given, in the host's pixels.
void TForm::Loaded()
{
    TWinControl::Loaded();
    const int hostDensity = m_host.PixelsPerInch();
    if (!m_scaled || m_pixelsPerInch <= 0 || hostDensity <= 0 || hostDensity == m_pixelsPerInch)
        return;
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    // The children first: one that follows the form's font takes a scaled
    // copy of it here, so the form's own font, which has no parent to
    // follow, is scaled only once.
    ScaleBy(hostDensity, m_pixelsPerInch);
    TFont& font = FontForUpdate();
    font.Size = std::max(1, ScaleValue(font.Size, hostDensity, m_pixelsPerInch));
    FontChanged();
    SetClientWidth(ScaleValue(clientWidth, hostDensity, m_pixelsPerInch));
    SetClientHeight(ScaleValue(clientHeight, hostDensity, m_pixelsPerInch));
}

} // namespace Tarvex
