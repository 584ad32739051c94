#pragma once

#include "platform/Control.h"

namespace Tarvex {

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner) : TControl(owner) { }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment) { m_alignment = alignment; Changed(); }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap) { m_wordWrap = wordWrap; Changed(); }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
    // Alignment, WordWrap, AutoSize, Transparent (ignored: labels are
    // always drawn over their parent), and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

private:
    TAlignment m_alignment { TAlignment::taLeftJustify };
    bool m_wordWrap { false };
    bool m_autoSize { true };
};

} // namespace Tarvex
