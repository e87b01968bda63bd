/*
 * Tests easeCurve, which gives the share of the way covered after elapsed out of duration for an
 * easing exponent, and SmoothInterpolator, which applies that share between two values.
 */
#include "engine/SmoothInterpolator.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct EaseCase {
    const char* name;
    float elapsed;
    float duration;
    float exponent;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* out) { *out << c.name; }

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, GivesTheShareOfTheWay)
{
    const EaseCase& c = GetParam();
    EXPECT_NEAR(easeCurve(c.elapsed, c.duration, c.exponent), c.expected, 1e-6);
}

// The cases fit these curves: exponent 0 fits 3t²−2t³ (0.15625 at t=0.25), 2 fits 1−(1−t)², −2
// fits t², and −1 is linear. Elapsed is clamped to the duration, and zero duration counts as done.
INSTANTIATE_TEST_SUITE_P(Cases, EaseCurveTest,
    ::testing::Values(
        EaseCase{"SmoothHalfway", 50, 100, 0, 0.5f},
        EaseCase{"SmoothQuarter", 25, 100, 0, 0.15625f},
        EaseCase{"SmoothStart", 0, 100, 0, 0},
        EaseCase{"SmoothEnd", 100, 100, 0, 1},
        EaseCase{"EndsSlowlyHalfway", 50, 100, 2, 0.75f},
        EaseCase{"StartsSlowlyHalfway", 50, 100, -2, 0.25f},
        EaseCase{"LinearQuarter", 25, 100, -1, 0.25f},
        EaseCase{"BeforeStartClamped", -10, 100, 2, 0},
        EaseCase{"PastEndClamped", 150, 100, -2, 1},
        EaseCase{"NoDurationIsOver", 0, 0, 0, 1}),
    CaseName());

struct InterpolateCase {
    const char* name;
    float from;
    float to;
    float elapsed;
    float duration;
    float easing;
    float expected;
};

void PrintTo(const InterpolateCase& c, std::ostream* out) { *out << c.name; }

class SmoothInterpolatorTest : public ::testing::TestWithParam<InterpolateCase> {};

TEST_P(SmoothInterpolatorTest, Interpolates)
{
    const InterpolateCase& c = GetParam();
    const SmoothInterpolator interpolator(c.easing);
    EXPECT_NEAR(interpolator.interpolate(c.from, c.to, c.elapsed, c.duration), c.expected, 1e-4);
}

// From 100 to 0 with easing 2, half the time gives a share of 0.75, so the value is 100 − 75 = 25.
// Zero duration gives the target, and zero elapsed gives the start.
INSTANTIATE_TEST_SUITE_P(Cases, SmoothInterpolatorTest,
    ::testing::Values(
        InterpolateCase{"SmoothHalfway", 10, 20, 50, 100, 0, 15},
        InterpolateCase{"DownwardEndsSlowly", 100, 0, 50, 100, 2, 25},
        InterpolateCase{"PastDurationStopsAtTarget", 0, 100, 200, 100, -2, 100},
        InterpolateCase{"NoDurationGivesTarget", 5, -5, 0, 0, 0, -5},
        InterpolateCase{"NoTimeYetGivesStart", 5, -5, 0, 40, 0, 5}),
    CaseName());

}
