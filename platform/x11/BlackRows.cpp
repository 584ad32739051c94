#include "platform/x11/BlackRows.h"

#include <algorithm>
#include <bit>

namespace Tarvex {

namespace {

// Bits [from, to) of one word, counted from its own bit 0.
std::uint64_t Mask(int from, int to)
{
    const std::uint64_t upTo = to >= 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << to) - 1;
    return upTo & ~((std::uint64_t { 1 } << from) - 1);
}

// Word `word` of a column whose bits all moved up by shift: bit i takes
// bit i - shift, and bits below shift are clear.
std::uint64_t ShiftedWord(const std::uint64_t* column, int word, int shift)
{
    const int from = word - shift / 64;
    const int bits = shift % 64;
    if (from < 0)
        return 0;
    std::uint64_t value = column[from] << bits;
    if (bits != 0 && from > 0)
        value |= column[from - 1] >> (64 - bits);
    return value;
}

// The highest of bits [floor, below) that is set (or clear), or -1.
int HighestBelow(const std::uint64_t* bits, int below, bool set, int floor)
{
    for (int word = (below - 1) / 64; below > floor && word >= 0; --word) {
        std::uint64_t value = set ? bits[word] : ~bits[word];
        const int end = below - word * 64;
        if (end < 64)
            value &= (std::uint64_t { 1 } << end) - 1;
        if (value != 0) {
            const int found = word * 64 + 63 - std::countl_zero(value);
            return found >= floor ? found : -1;
        }
        below = word * 64;
    }
    return -1;
}

} // namespace

void TBlackRows::Reset(int width, int height, bool black)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_bands = (m_width + ColumnsPerBit - 1) / ColumnsPerBit;
    m_count = (m_height + RowsPerBit - 1) / RowsPerBit;
    m_words = static_cast<std::size_t>((m_count + WordBits - 1) / WordBits);
    m_bits.assign(static_cast<std::size_t>(m_bands) * m_words, 0u);
    if (black)
        for (int band = 0; band < m_bands; ++band)
            Set(Band(band), 0, m_count, true);
}

// Calls each(word, mask) for the words that bits [from, to) of a column
// span, with the mask of those bits in each, while it returns true.
template <typename TEach> bool TBlackRows::EachWord(int from, int to, TEach each)
{
    while (from < to) {
        const int word = from / WordBits;
        const int end = std::min(to, (word + 1) * WordBits);
        if (!each(static_cast<std::size_t>(word), Mask(from - word * WordBits, end - word * WordBits)))
            return false;
        from = end;
    }
    return true;
}

void TBlackRows::Set(std::uint64_t* column, int from, int to, bool black)
{
    EachWord(from, to, [&](std::size_t word, std::uint64_t mask) {
        column[word] = black ? column[word] | mask : column[word] & ~mask;
        return true;
    });
}

// Every band and pair of rows the area touches may now hold colour.
void TBlackRows::Drawn(const TRect& area)
{
    const TRect r = Intersect(area, TRect { 0, 0, m_width, m_height });
    if (r.IsEmpty())
        return;
    const int from = r.Top / RowsPerBit;
    const int to = (r.Bottom + RowsPerBit - 1) / RowsPerBit;
    for (int band = r.Left / ColumnsPerBit; band * ColumnsPerBit < r.Right; ++band)
        Set(Band(band), from, to, false);
}

// Only the bands and pairs of rows the area covers whole are black now
// (the last band of a narrow edge, and the last pair of an odd height, are
// smaller).
void TBlackRows::Blacked(const TRect& area)
{
    const TRect r = Intersect(area, TRect { 0, 0, m_width, m_height });
    if (r.IsEmpty())
        return;
    const int from = (r.Top + RowsPerBit - 1) / RowsPerBit;
    const int to = r.Bottom == m_height ? m_count : r.Bottom / RowsPerBit;
    const int first = (r.Left + ColumnsPerBit - 1) / ColumnsPerBit;
    const int last = r.Right == m_width ? m_bands : r.Right / ColumnsPerBit;
    for (int band = first; band < last; ++band)
        Set(Band(band), from, std::max(from, to), true);
}

// Every band and pair of rows the area touches must be known black; the
// pixels of those outside the area are black as well, which does no harm.
bool TBlackRows::AllBlack(const TRect& area) const
{
    const TRect r = Intersect(area, TRect { 0, 0, m_width, m_height });
    if (r.IsEmpty() || m_bits.empty())
        return false;
    const int from = r.Top / RowsPerBit;
    const int to = (r.Bottom + RowsPerBit - 1) / RowsPerBit;
    for (int band = r.Left / ColumnsPerBit; band * ColumnsPerBit < r.Right; ++band) {
        const std::uint64_t* column = Band(band);
        if (!EachWord(from, to, [&](std::size_t word, std::uint64_t mask) { return (column[word] & mask) == mask; }))
            return false;
    }
    return true;
}

void TBlackRows::MovedDown(const TRect& dest, int distance)
{
    const TRect r = Intersect(dest, TRect { 0, 0, m_width, m_height });
    if (r.IsEmpty())
        return;
    if (distance % RowsPerBit != 0 || m_height % RowsPerBit != 0) {
        Drawn(TRect { r.Left, 0, r.Right, m_height });
        return;
    }
    // A band only partly moved holds rows of two pictures.
    const int first = (r.Left + ColumnsPerBit - 1) / ColumnsPerBit;
    const int last = r.Right == m_width ? m_bands : r.Right / ColumnsPerBit;
    if (r.Left < first * ColumnsPerBit)
        Drawn(TRect { r.Left, 0, std::min(first * ColumnsPerBit, r.Right), m_height });
    if (last * ColumnsPerBit < r.Right && last >= first)
        Drawn(TRect { last * ColumnsPerBit, 0, r.Right, m_height });
    const int shift = distance / RowsPerBit;
    const auto words = static_cast<int>(m_words);
    const int wordShift = shift / WordBits;
    const int bitShift = shift % WordBits;
    for (int band = first; band < last; ++band) {
        std::uint64_t* column = Band(band);
        // Bit i takes bit i - shift, highest first; bits below shift stay.
        const std::uint64_t keptLow = wordShift < words ? column[wordShift] & Mask(0, bitShift) : 0;
        for (int word = words - 1; word >= wordShift; --word)
            column[word] = ShiftedWord(column, word, shift);
        if (wordShift < words)
            column[wordShift] = (column[wordShift] & ~Mask(0, bitShift)) | keptLow;
    }
}

void TBlackRows::MovedRows(int left, int right, int distance, int minGap, std::vector<TRun>& runs) const
{
    runs.clear();
    left = std::max(left, 0);
    right = std::min(right, m_width);
    if (left >= right || distance <= 0 || distance >= m_height)
        return;
    if (distance % RowsPerBit != 0 || m_height % RowsPerBit != 0 || m_words > MaxWords) {
        runs.push_back(TRun { 0, m_height - distance });
        return;
    }
    // Black in every column of the move.
    std::uint64_t all[MaxWords];
    const std::size_t words = m_words;
    std::fill(all, all + words, ~std::uint64_t { 0 });
    for (int band = left / ColumnsPerBit; band * ColumnsPerBit < right; ++band)
        for (std::size_t word = 0; word < words; ++word)
            all[word] &= Band(band)[word];
    // The destination's pairs of rows that stay as they are: black, with
    // black landing on them.
    const int shift = distance / RowsPerBit;
    std::uint64_t stays[MaxWords];
    for (std::size_t word = 0; word < words; ++word)
        stays[word] = all[word] & ShiftedWord(all, static_cast<int>(word), shift);
    // Runs from the bottom up: the pairs that change, and the gaps that stay
    // between them, found a word at a time.
    const int gapBits = std::max(1, (minGap + RowsPerBit - 1) / RowsPerBit);
    const auto row = [distance](int bit) { return bit * RowsPerBit - distance; };
    int changes = HighestBelow(stays, m_count, false, shift);
    if (changes < 0)
        return;
    int runEnd = changes + 1;
    while (true) {
        const int stay = HighestBelow(stays, changes, true, shift);
        if (stay < 0) {
            runs.push_back(TRun { row(shift), row(runEnd) });
            return;
        }
        changes = HighestBelow(stays, stay, false, shift);
        if (changes < 0) {
            runs.push_back(TRun { row(stay + 1), row(runEnd) });
            return;
        }
        if (stay - changes >= gapBits) {
            runs.push_back(TRun { row(stay + 1), row(runEnd) });
            runEnd = changes + 1;
        }
    }
}

} // namespace Tarvex
