#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// A slider from Min to Max. Setting Position limits it to the range and
// fires OnChange only when the position really changes; so do Min and Max
// when they move the position. While the form resource is being read the
// values are kept as read, limited once in Loaded, and OnChange stays
// quiet: the controls its handler touches may not exist yet.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner)
        : TWinControl(owner)
    {
        SetTabStop(true);
    }

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetMin(int min);
    void SetMax(int max);
    int Position() const { return m_position; }
    void SetPosition(int position);
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int pageSize) { m_pageSize = pageSize; }
    int Frequency() const { return m_frequency; }
    void SetFrequency(int frequency) { m_frequency = frequency; }
    TTickMark TickMarks() const { return m_tickMarks; }
    void SetTickMarks(TTickMark marks) { m_tickMarks = marks; }
    int ThumbLength() const { return m_thumbLength; }
    void SetThumbLength(int length) { m_thumbLength = length; }

    TNotifyEvent OnChange;

    // Min, Max, Position, PageSize, Frequency, TickMarks, ThumbLength,
    // OnChange, SelStart and SelEnd (ignored: no selection range is shown),
    // and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;
    void Loaded() override;

private:
    void MoveTo(int position);

    int m_min { 0 };
    int m_max { 10 };
    int m_position { 0 };
    int m_pageSize { 2 };
    int m_frequency { 1 };
    TTickMark m_tickMarks { TTickMark::tmBottomRight };
    int m_thumbLength { 20 };
};

} // namespace Tarvex
