/*
 * Keeps a track bar's position within its range: SetMin, SetMax and SetPosition go through MoveTo,
 * which clamps, stores and fires OnChange. While the resource is being read MoveTo only stores,
 * and Loaded clamps at the end without an event.
 */
#include "platform/ui/TrackBar.h"

#include "platform/ui/resource/ResourceValues.h"

#include <algorithm>

namespace Tarvex {

void TTrackBar::SetMin(int min)
{
    m_min = min;
    // The other end gives way, so that Min never exceeds Max, as std::clamp requires. From a range
    // of 0 to 10, SetMin(15) gives 15 to 15, and a position of 4 then moves to 15.
    m_max = std::max(m_max, m_min);
    Changed();
    MoveTo(m_position);
}

void TTrackBar::SetMax(int max)
{
    m_max = max;
    m_min = std::min(m_min, m_max);
    Changed();
    MoveTo(m_position);
}

void TTrackBar::SetPosition(int position) { MoveTo(position); }

void TTrackBar::MoveTo(int position)
{
    // Clamping now could cut a Position of 50 to the default Max of 10 if the resource gives its
    // Max of 100 later.
    if (Loading()) {
        m_position = position;
        return;
    }
    position = std::clamp(position, m_min, m_max);
    if (position == m_position)
        return;
    // Stored before the event, so that a handler reads the new position, and setting the same one
    // again returns above without another event.
    m_position = position;
    Changed();
    Fire(OnChange, *this);
}

void TTrackBar::Loaded()
{
    TWinControl::Loaded();
    m_position = std::clamp(m_position, m_min, m_max);
}

bool TTrackBar::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Min"))
        SetMin(IntValue(property));
    else if (PropertyIs(property, "Max"))
        SetMax(IntValue(property));
    else if (PropertyIs(property, "Position"))
        SetPosition(IntValue(property));
    else if (PropertyIs(property, "PageSize"))
        SetPageSize(IntValue(property));
    else if (PropertyIs(property, "Frequency"))
        SetFrequency(IntValue(property));
    else if (PropertyIs(property, "ThumbLength"))
        SetThumbLength(IntValue(property));
    else if (PropertyIs(property, "TickMarks"))
        SetTickMarks(EnumValue<TTickMark>(property,
            { { "tmBottomRight", TTickMark::tmBottomRight }, { "tmTopLeft", TTickMark::tmTopLeft },
                { "tmBoth", TTickMark::tmBoth } }));
    else if (PropertyIs(property, "SelStart") || PropertyIs(property, "SelEnd"))
        IntValue(property);
    else if (PropertyIs(property, "OnChange"))
        OnChange = context.Handler<TNotifyEvent>(IdentifierValue(property));
    else
        return TWinControl::ReadProperty(property, context);
    return true;
}

} // namespace Tarvex
