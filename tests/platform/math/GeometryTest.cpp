/*
 * Checks rays, planes and axis-aligned boxes against hand-computed results. A Ray normalises its
 * direction, so the distances reported by Plane::Raycast and Bounds::IntersectRay are lengths that
 * Ray::GetPoint can turn back into a point. A Plane holds a normal and an offset, and the signed
 * distance of a point p is dot(normal, p) + distance. Bounds holds a centre and half-size extents,
 * and a negative extent on one axis is enough to make it empty. The table-driven tests name the
 * current row with SCOPED_TRACE, so a failure inside a loop shows which case broke.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
namespace {

TEST(RayTest, DirectionIsNormalised) {
    const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 4.0f});
    EXPECT_EQ(ray.direction, Vec3::forward());
    // The direction's length of 4 has no influence: z = 3 + 2.5 * 1 = 5.5. A negative distance
    // simply walks backwards from the origin.
    EXPECT_EQ(ray.GetPoint(2.5f), (Vec3{1.0f, 2.0f, 5.5f}));
    EXPECT_EQ(ray.GetPoint(-1.0f), (Vec3{1.0f, 2.0f, 2.0f}));
    // No direction: every distance stays at the origin instead of producing NaN.
    const Ray still({1.0f, 1.0f, 1.0f}, Vec3::zero());
    EXPECT_EQ(still.GetPoint(10.0f), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Ray().direction, Vec3::forward());
}

TEST(PlaneTest, ConstructionAndSignedDistance) {
    // A floor one metre up, built from a non-unit normal and a point on it.
    const Plane floor({0.0f, 2.0f, 0.0f}, Vec3{5.0f, 1.0f, -3.0f});
    EXPECT_EQ(floor.normal, Vec3::up());
    // The offset is -dot(normal, point) = -(1 * 1) = -1, taken with the normalised normal. A point
    // at y = 4 is then 4 - 1 = 3 above the floor, and one at y = -1 is -1 - 1 = -2 below it.
    EXPECT_FLOAT_EQ(floor.distance, -1.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0.0f, 4.0f, 0.0f}), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({7.0f, -1.0f, 2.0f}), -2.0f);
    EXPECT_TRUE(floor.GetSide({0.0f, 1.5f, 0.0f}));
    EXPECT_FALSE(floor.GetSide({0.0f, 0.5f, 0.0f}));
    // A point on the plane has distance 0 and does not count as being on the positive side.
    EXPECT_FALSE(floor.GetSide({0.0f, 1.0f, 0.0f}));
    // The signed distance is taken off along the normal, which works from either side: 7 - 6 = 1
    // and -7 - (-8) = 1.
    EXPECT_EQ(floor.ClosestPointOnPlane({2.0f, 7.0f, -4.0f}), (Vec3{2.0f, 1.0f, -4.0f}));
    EXPECT_EQ(floor.ClosestPointOnPlane({2.0f, -7.0f, -4.0f}), (Vec3{2.0f, 1.0f, -4.0f}));

    // Given a number instead of a point, the constructor takes it as the offset and does not
    // rescale it with the normal. With normal (0, 0, -1) the plane lies at z = 2, since -2 + 2 =
    // 0.
    const Plane fromDistance({0.0f, 0.0f, -3.0f}, 2.0f);
    EXPECT_EQ(fromDistance.normal, Vec3::back());
    EXPECT_FLOAT_EQ(fromDistance.GetDistanceToPoint({0.0f, 0.0f, 2.0f}), 0.0f);
}

TEST(PlaneTest, ThreePointsWindToTheirNormal) {
    // right then up from the origin winds towards forward.
    const Plane wall(Vec3{0.0f, 0.0f, 5.0f}, Vec3{1.0f, 0.0f, 5.0f}, Vec3{0.0f, 1.0f, 5.0f});
    // The normal follows cross(b - a, c - a): (1, 0, 0) x (0, 1, 0) = (0, 0, 1). The order of the
    // points therefore decides which side is positive.
    EXPECT_EQ(wall.normal, Vec3::forward());
    EXPECT_FLOAT_EQ(wall.distance, -5.0f);
    EXPECT_TRUE(wall.GetSide({0.0f, 0.0f, 6.0f}));
    // Swapping two points flips the plane.
    const Plane swapped(Vec3{0.0f, 0.0f, 5.0f}, Vec3{0.0f, 1.0f, 5.0f}, Vec3{1.0f, 0.0f, 5.0f});
    EXPECT_EQ(swapped.normal, Vec3::back());
    EXPECT_FALSE(swapped.GetSide({0.0f, 0.0f, 6.0f}));
    // Collinear points have no plane: the normal collapses to zero.
    const Plane line(Vec3{0.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f}, Vec3{2.0f, 2.0f, 2.0f});
    EXPECT_EQ(line.normal, Vec3::zero());
}

TEST(PlaneTest, FlipKeepsThePointsAndSwapsTheSides) {
    Plane plane(Vec3::up(), Vec3{0.0f, 2.0f, 0.0f});
    const Plane flipped = plane.flipped();
    // Both the normal and the offset change sign, here from (up, -2) to (down, 2). Negating only
    // one of them would move the plane to y = -2 instead of turning it over.
    EXPECT_EQ(flipped.normal, Vec3::down());
    EXPECT_FLOAT_EQ(flipped.distance, 2.0f);
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0.0f, 2.0f, 0.0f}), 0.0f);
    EXPECT_FALSE(flipped.GetSide({0.0f, 3.0f, 0.0f}));
    // flipped() returned a copy and left the plane alone, so flipping in place now has to arrive
    // at the same values.
    plane.Flip();
    EXPECT_EQ(plane.normal, flipped.normal);
    EXPECT_EQ(plane.distance, flipped.distance);
}

TEST(PlaneTest, Raycast) {
    const Plane floor(Vec3::up(), Vec3::zero());
    // `enter` is also checked on a miss: a parallel ray yields 0, while a ray pointing away yields
    // the negative distance back to the plane. Callers must use the return value to tell a hit,
    // because 0 is also a valid hit distance when the origin lies on the plane.
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The oblique ray drops 2 units while moving 2 sideways, so it travels sqrt(4 + 4) before it
    // reaches the floor.
    const float diagonal = std::sqrt(8.0f);
    const Case cases[] = {
        {"straight down", Ray({0.0f, 5.0f, 0.0f}, Vec3::down()), true, 5.0f},
        {"from below", Ray({0.0f, -2.0f, 0.0f}, Vec3::up()), true, 2.0f},
        {"oblique", Ray({0.0f, 2.0f, 0.0f}, {1.0f, -1.0f, 0.0f}), true, diagonal},
        {"origin on plane", Ray({3.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}), true, 0.0f},
        {"parallel above", Ray({0.0f, 1.0f, 0.0f}, Vec3::forward()), false, 0.0f},
        {"parallel in plane", Ray(Vec3::zero(), Vec3::right()), false, 0.0f},
        {"pointing away", Ray({0.0f, 5.0f, 0.0f}, Vec3::up()), false, -5.0f},
        {"away from below", Ray({0.0f, -3.0f, 0.0f}, Vec3::down()), false, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no row expects proves that Raycast writes `enter` on misses too.
        float enter = 123.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(floor.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
    // An offset, tilted plane: the wall z = 5 hit from the origin.
    const Plane wall(Vec3::back(), Vec3{0.0f, 0.0f, 5.0f});
    float enter = 0.0f;
    // The direction normalises to (0, 0.6, 0.8), so reaching z = 5 takes 5 / 0.8 = 6.25.
    EXPECT_TRUE(wall.Raycast(Ray(Vec3::zero(), {0.0f, 3.0f, 4.0f}), enter));
    EXPECT_NEAR(enter, 6.25f, 1e-5f);
}

// A 2 x 4 x 6 box centred at (1, 2, 3): x in [0, 2], y in [0, 4], z in [0, 6].
Bounds Box() {
    return Bounds::FromCenterSize({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
}

TEST(BoundsTest, MinMaxAndSize) {
    const Bounds box = Box();
    EXPECT_EQ(box.extents, (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(box.size(), (Vec3{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(box.min(), Vec3::zero());
    EXPECT_EQ(box.max(), (Vec3{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(Bounds::FromMinMax(Vec3::zero(), {2.0f, 4.0f, 6.0f}), box);

    // Centre and extents are both derived from the corners: on x, (-1 + 3) / 2 = 1 and (3 - (-1))
    // / 2 = 2.
    Bounds moved;
    moved.SetMinMax({-1.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
    EXPECT_EQ(moved.center, (Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(moved.extents, (Vec3{2.0f, 1.0f, 1.0f}));
}

TEST(BoundsTest, EncapsulateAndExpand) {
    Bounds box = Box();
    box.Encapsulate(Vec3{1.0f, 1.0f, 1.0f});  // already inside: unchanged
    EXPECT_EQ(box, Box());
    // Each axis grows on its own: x reaches down to -2, y up to 5, and z stays as it was because 3
    // is already inside [0, 6].
    box.Encapsulate(Vec3{-2.0f, 5.0f, 3.0f});
    EXPECT_EQ(box.min(), (Vec3{-2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(box.max(), (Vec3{2.0f, 5.0f, 6.0f}));

    Bounds grown = Box();
    // The braces give centre and extents, not corners, so this box spans x in [9, 11]. The result
    // also covers the gap between x = 2 and x = 9.
    grown.Encapsulate(Bounds{{10.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(grown.min(), (Vec3{0.0f, -1.0f, -1.0f}));
    EXPECT_EQ(grown.max(), (Vec3{11.0f, 4.0f, 6.0f}));

    // Starting from a point-sized box grows it to the hull of the points.
    Bounds hull{{1.0f, 1.0f, 1.0f}, Vec3::zero()};
    hull.Encapsulate(Vec3{3.0f, -1.0f, 1.0f});
    EXPECT_EQ(hull.min(), (Vec3{1.0f, -1.0f, 1.0f}));
    EXPECT_EQ(hull.max(), (Vec3{3.0f, 1.0f, 1.0f}));

    // Expand grows the size, so each face moves out by half the amount.
    Bounds expanded = Box();
    expanded.Expand(2.0f);
    EXPECT_EQ(expanded.size(), (Vec3{4.0f, 6.0f, 8.0f}));
    EXPECT_EQ(expanded.center, Box().center);
    // The vector form works per axis, and a negative amount shrinks: x goes from 4 to 0, which
    // leaves a flat box.
    expanded.Expand(Vec3{-4.0f, 0.0f, 0.0f});
    EXPECT_EQ(expanded.size(), (Vec3{0.0f, 6.0f, 8.0f}));
}

TEST(BoundsTest, ContainsIsInclusive) {
    const Bounds box = Box();
    struct Case {
        Vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, true},  {{0.0f, 0.0f, 0.0f}, true},    {{2.0f, 4.0f, 6.0f}, true},
        {{2.0f, 1.0f, 1.0f}, true},  {{2.001f, 1.0f, 1.0f}, false}, {{1.0f, -0.001f, 1.0f}, false},
        {{1.0f, 1.0f, 6.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.point));
        EXPECT_EQ(box.Contains(c.point), c.inside);
    }
    // Shrunk past zero size: empty, it holds not even its own centre.
    Bounds empty = Box();
    // The size becomes (-1, 1, 3). Only x is negative, yet that puts min.x = 1.5 above max.x =
    // 0.5, so no x can lie between them.
    empty.Expand(-3.0f);
    EXPECT_FALSE(empty.Contains(empty.center));
}

TEST(BoundsTest, IntersectsIncludesTouching) {
    const Bounds box = Box();
    struct Case {
        const char* name;
        Bounds other;
        bool expected;
    };
    // The last row has its min at (2, 3, 4) and its max at (0, 1, 2). Comparing mins with maxes
    // alone would report an overlap with Box() on every axis, so emptiness has to be handled
    // explicitly.
    const Case cases[] = {
        {"overlapping", Bounds::FromMinMax({1.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 3.0f}), true},
        {"inside", Bounds::FromMinMax({0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}), true},
        {"surrounding", Bounds::FromMinMax({-5.0f, -5.0f, -5.0f}, {9.0f, 9.0f, 9.0f}), true},
        {"touching face", Bounds::FromMinMax({2.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}), true},
        {"separate on x", Bounds::FromMinMax({2.1f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}), false},
        // Overlap on two axes is not enough.
        {"separate on z", Bounds::FromMinMax({0.0f, 0.0f, 7.0f}, {2.0f, 4.0f, 8.0f}), false},
        {"empty inside", Bounds{{1.0f, 2.0f, 3.0f}, {-1.0f, -1.0f, -1.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.Intersects(c.other), c.expected);
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.other.Intersects(box), c.expected);
    }
}

TEST(BoundsTest, IntersectRay) {
    const Bounds box = Box();
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // A ray that starts inside or on a face hits at distance 0, even when it points outwards. In
    // the corner case, measured in steps of the unnormalised direction, x is inside for steps 1 to
    // 3 but y only from step 4, so the two stretches never meet.
    const Case cases[] = {
        {"head on", Ray({1.0f, 2.0f, -4.0f}, Vec3::forward()), true, 4.0f},
        {"from above", Ray({1.0f, 10.0f, 3.0f}, Vec3::down()), true, 6.0f},
        {"diagonal", Ray({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}), true, std::sqrt(3.0f)},
        {"starts inside", Ray({1.0f, 2.0f, 3.0f}, Vec3::left()), true, 0.0f},
        {"starts on face", Ray({0.0f, 2.0f, 3.0f}, Vec3::left()), true, 0.0f},
        {"slides along a face", Ray({2.0f, -1.0f, 3.0f}, Vec3::up()), true, 1.0f},
        {"passes beside", Ray({3.0f, 2.0f, -4.0f}, Vec3::forward()), false, 0.0f},
        {"pointing away", Ray({1.0f, 2.0f, -4.0f}, Vec3::back()), false, 0.0f},
        {"behind the origin", Ray({1.0f, 2.0f, 10.0f}, Vec3::forward()), false, 0.0f},
        // Parallel to a slab: hits only when already between its faces.
        {"parallel within slab", Ray({1.0f, -5.0f, 3.0f}, Vec3::up()), true, 5.0f},
        {"parallel outside slab", Ray({5.0f, -5.0f, 3.0f}, Vec3::up()), false, 0.0f},
        // Slabs crossed at different times without a common stretch.
        {"misses the corner", Ray({-1.0f, 5.0f, 3.0f}, {1.0f, -0.25f, 0.0f}), false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Distances of hits are never negative, so -1 shows whether a miss left the output alone.
        // This differs from Plane::Raycast, which writes its output on a miss as well.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, &distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        } else {
            EXPECT_EQ(distance, -1.0f);
        }
        // The distance output is optional, and leaving it out must not change the answer.
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
    }
    // An empty box (negative extents) is never hit, not even through its centre.
    const Bounds empty{{1.0f, 2.0f, 3.0f}, {-1.0f, 1.0f, 1.0f}};
    // After 5 steps of (1, 0, 1) the ray is at the centre (1, 2, 3). A slab test that sorts the
    // two crossings on each axis would see x and z both inside from step 4 to 6 and report a hit.
    EXPECT_FALSE(empty.IntersectRay(Ray({-4.0f, 2.0f, -2.0f}, {1.0f, 0.0f, 1.0f})));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    const Bounds unit{Vec3::zero(), Vec3::one()};
    EXPECT_EQ(unit.ClosestPoint({0.5f, -0.5f, 0.0f}), (Vec3{0.5f, -0.5f, 0.0f}));
    EXPECT_EQ(unit.SqrDistance({0.5f, -0.5f, 0.0f}), 0.0f);
    EXPECT_EQ(unit.ClosestPoint({3.0f, 3.0f, 0.0f}), (Vec3{1.0f, 1.0f, 0.0f}));
    // The closest point clamps each axis to [-1, 1], giving (1, 1, 0), so the squared distance is
    // 2 * 2 + 2 * 2 = 8. A point inside is its own closest point and has distance 0.
    EXPECT_FLOAT_EQ(unit.SqrDistance({3.0f, 3.0f, 0.0f}), 8.0f);
    EXPECT_EQ(unit.ClosestPoint({0.0f, 0.0f, -5.0f}), (Vec3{0.0f, 0.0f, -1.0f}));
    EXPECT_FLOAT_EQ(unit.SqrDistance({0.0f, 0.0f, -5.0f}), 16.0f);
}

}  // namespace
}  // namespace orrin::platform
