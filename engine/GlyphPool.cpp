#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/SystemServices.h"

namespace Tarvex {

namespace {
void AppendRange(std::string& pool, int first, int last)
{
    for (int code = first; code <= last; ++code)
        pool.push_back(static_cast<char>(code));
}
}

void MoveTimer::BuildCharPool()
{
    CharPool.clear();
    if (TextA1)
        AppendRange(CharPool, '0', '9');
    if (TextA2)
        AppendRange(CharPool, 'A', 'Z');
    if (TextA3)
        AppendRange(CharPool, 'a', 'z');
    if (TextA4)
        AppendRange(CharPool, 1, 31);
    if (TextA5)
        AppendRange(CharPool, 33, 95);
    if (TextA6)
        AppendRange(CharPool, 128, 255);
    if (TextA7)
        CharPool += CustomText;
}

std::uint8_t MoveTimer::PickGlyph()
{
    TRandom& random = m_platform.Random();

    if (TextA7 && random.RandomBelow(3000) == 0)
        CustomActive = random.RandomBelow(9) < CustomOften;

    if (CustomActive && !CustomText.empty() && random.RandomBelow(81) < CustomSubtle * CustomSubtle)
        return static_cast<std::uint8_t>(
            CustomText[static_cast<std::size_t>(random.RandomBelow(static_cast<std::int32_t>(CustomText.size())))]);

    if (CharPool.empty())
        return '0';
    return static_cast<std::uint8_t>(
        CharPool[static_cast<std::size_t>(random.RandomBelow(static_cast<std::int32_t>(CharPool.size())))]);
}

} // namespace Tarvex
