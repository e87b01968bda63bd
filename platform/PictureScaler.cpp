/*
 * Scales a picture of 32-bit four-channel pixels into a target rectangle of a window with linear
 * filtering. For each target column and row it works out a Tap once: the two neighbouring picture
 * pixels that position reads and the second one's weight out of 256. scale walks an area's rows,
 * takes each needed picture row mixed across by mixedRow, which keeps the last two rows it made,
 * and mixes each pair down with mixRows. Pitches count pixels, not bytes, and the SSE2 paths do
 * mix's arithmetic with each channel in a 16-bit lane.
 */
#include "platform/PictureScaler.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Weights run from 0 to 256, so a channel of at most 255 times its weight, and the sum of both
// terms, stays within 16 bits.
constexpr std::uint32_t fullWeight = 256;
constexpr std::uint32_t alternateChannels = 0x00FF00FF;

// The two colours mixed, the second by weight out of 256: two channels at a
// time, each in its own 16 bits.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t keep = fullWeight - weight;
    // Example: red 255 in a, 0 in b, with weight 64, gives (255 * 192 + 0) >> 8 = 191.
    const std::uint32_t redBlue = (((a & alternateChannels) * keep + (b & alternateChannels) * weight) >> 8)
        & alternateChannels;
    const std::uint32_t alphaGreen
        = ((((a >> 8) & alternateChannels) * keep + ((b >> 8) & alternateChannels) * weight) >> 8) & alternateChannels;
    return redBlue | (alphaGreen << 8);
}

#ifdef __SSE2__
// Four pixels of each row mixed, the lower by weight out of 256: each
// channel in 16 bits, as mix does.
void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t* out, std::size_t count,
    std::uint32_t weight)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(fullWeight - weight));
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
        // Each half unpacks two pixels' bytes into 16-bit lanes; after the shift by 8 no lane
        // exceeds 255, so the saturating pack loses nothing.
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), upperWeight),
                                               _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lowerWeight)),
            8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), upperWeight),
                                                _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), lowerWeight)),
            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    for (; x < count; ++x)
        out[x] = mix(upper[x], lower[x], weight);
}
#else
void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t* out, std::size_t count,
    std::uint32_t weight)
{
    for (std::size_t x = 0; x < count; ++x)
        out[x] = mix(upper[x], lower[x], weight);
}
#endif

}

PictureScaler::PictureScaler(Size picture, const Rect& target)
    : target(target)
    , columns(tapsOf(picture.width, target.width()))
    , rows(tapsOf(picture.height, target.height()))
{
    columnWeights.reserve(columns.size());
    for (const Tap& column : columns) {
        const auto first = static_cast<std::uint16_t>(fullWeight - column.weight);
        const auto second = static_cast<std::uint16_t>(column.weight);
        // The lanes follow how two adjacent pixels unpack: four channels of the first neighbour
        // weighted 256 - weight, then four of the second weighted by weight.
        columnWeights.push_back(ChannelWeights{{first, first, first, first, second, second, second, second}});
    }
}

std::vector<PictureScaler::Tap> PictureScaler::tapsOf(int pictureLength, int targetLength)
{
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(targetLength, 0)));
    if (pictureLength <= 0)
        return taps;
    // Example: a picture 4 wide shown 8 wide has step 0.5; column 3 samples 1.25, giving first 1,
    // second 2 and weight 64, while column 0 samples -0.25, which is clamped to 0.
    const double step = static_cast<double>(pictureLength) / targetLength;
    for (int at = 0; at < targetLength; ++at) {
        const double sample = std::clamp((at + 0.5) * step - 0.5, 0.0, static_cast<double>(pictureLength - 1));
        Tap& tap = taps[static_cast<std::size_t>(at)];
        // first stops at length - 2: the last pixel's sample gives first = length - 2 with weight
        // 256, so the SSE2 load of first and first + 1 stays inside; a picture one pixel long gets
        // first and second both 0.
        tap.first = std::min(static_cast<int>(std::floor(sample)), std::max(pictureLength - 2, 0));
        tap.weight = static_cast<std::uint32_t>(std::lround((sample - tap.first) * fullWeight));
        tap.second = std::min(tap.first + 1, pictureLength - 1);
    }
    return taps;
}

const std::uint32_t* PictureScaler::mixedRow(const std::uint32_t* picture, std::size_t picturePitch, int row,
    int left, int right) const
{
    // A picture row is mixed across again only when neither of the two slots holds it.
    for (int kept = 0; kept < 2; ++kept) {
        if (mixedIndex[kept] == row)
            return mixed[kept].data();
    }
    const int slot = next;
    next = 1 - next;
    mixedIndex[slot] = row;
    std::vector<std::uint32_t>& out = mixed[slot];
    out.resize(static_cast<std::size_t>(right - left));
    const std::uint32_t* source = picture + static_cast<std::size_t>(row) * picturePitch;
    int x = left;
#ifdef __SSE2__
    // Two window pixels at a time, each from two neighbouring picture pixels.
    const __m128i zero = _mm_setzero_si128();
    // The vector path needs first + 1 to be a real pixel; a picture one pixel wide or empty, the
    // only cases where second equals first, falls to the scalar loop.
    for (; x + 2 <= right && columns[static_cast<std::size_t>(x - target.left)].second
         != columns[static_cast<std::size_t>(x - target.left)].first; x += 2) {
        const std::size_t at = static_cast<std::size_t>(x - target.left);
        const __m128i pairs = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + columns[at].first)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + columns[at + 1].first)));
        const __m128i one = _mm_mullo_epi16(_mm_unpacklo_epi8(pairs, zero),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(columnWeights[at].weight)));
        const __m128i other = _mm_mullo_epi16(_mm_unpackhi_epi8(pairs, zero),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(columnWeights[at + 1].weight)));
        // one and other each hold a window pixel's two weighted neighbours; pairing their low
        // halves with each other, and their high halves with each other, and adding gives both
        // window pixels at once.
        const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(one, other), _mm_unpackhi_epi64(one, other));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + (x - left)),
            _mm_packus_epi16(_mm_srli_epi16(sums, 8), zero));
    }
#endif
    for (; x < right; ++x) {
        const Tap& column = columns[static_cast<std::size_t>(x - target.left)];
        out[static_cast<std::size_t>(x - left)] = mix(source[column.first], source[column.second], column.weight);
    }
    return out.data();
}

void PictureScaler::scale(const std::uint32_t* picture, std::size_t picturePitch, std::uint32_t* window,
    std::size_t windowPitch, const Rect& area) const
{
    // The area is in window coordinates and is cut to the target, while the taps are indexed from
    // the target's corner.
    const int left = std::max(area.left, target.left);
    const int right = std::min(area.right, target.right);
    const int top = std::max(area.top, target.top);
    const int bottom = std::min(area.bottom, target.bottom);
    if (left >= right)
        return;
    // Rows mixed for another area's columns are of no use here.
    mixedIndex[0] = mixedIndex[1] = -1;
    const std::size_t width = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y - target.top)];
        const std::uint32_t* upper = mixedRow(picture, picturePitch, row.first, left, right);
        const std::uint32_t* lower = mixedRow(picture, picturePitch, row.second, left, right);
        // The lower row is weighted by the row tap's weight, the upper by 256 minus it.
        mixRows(upper, lower, window + static_cast<std::size_t>(y) * windowPitch + static_cast<std::size_t>(left), width,
            row.weight);
    }
}

}
