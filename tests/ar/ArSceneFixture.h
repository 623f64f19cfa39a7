/*
 * Sets up an engine scene with the AR objects and lets a test play the host that reports planes.
 * Floor and Id make the plane data, Feed sends a report through ArFeed to the player, and a
 * refusal comes back as false with its text in lastError. The comparison functions allow for float
 * rounding in positions and sizes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/ArFeed.h"
#include "ar/ArSceneObjects.h"
#include "ar/ArTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::testing {

// For EXPECT_PRED_FORMAT2: vectors within 1e-4 of each other, printed readably when not.
inline ::testing::AssertionResult Vec3Near(const char* actualText, const char* expectedText,
                                           platform::Vec3 actual, platform::Vec3 expected) {
    // Compares the length of the difference, not each component. A NaN makes the comparison false
    // and so counts as a failure.
    if ((actual - expected).magnitude() < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is (" << actual.x << ", " << actual.y << ", " << actual.z
           << "), expected " << expectedText << " (" << expected.x << ", " << expected.y << ", "
           << expected.z << ")";
}
inline ::testing::AssertionResult Vec2Near(const char* actualText, const char* expectedText,
                                           platform::Vec2 actual, platform::Vec2 expected) {
    if ((actual - expected).magnitude() < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is (" << actual.x << ", " << actual.y << "), expected "
           << expectedText << " (" << expected.x << ", " << expected.y << ")";
}

// An engine whose scene holds the AR capture's AR objects, as the scene layout makes them: the
// session origin with the AR camera under it.
class ArSceneFixture : public EngineFixture {
protected:
    // The members are built in the order they are declared, so origin must stay ahead of camera,
    // which is its child, and both ahead of ar.
    ArSceneFixture()
        : origin(scene().CreateObject("AR Session Origin")),
          camera(scene().CreateObject("AR Camera", &origin.transform())),
          ar(ar::ArSceneObjects::AddToArCapture(scene(), origin, camera)) {}

    // The fixed high half of 7 keeps test ids different from a default one, even for a low half of
    // 0.
    static ar::TrackableId Id(uint64_t low) { return {7, low}; }

    // A level plane facing up, centred at `center`.
    static ar::PlaneData Floor(uint64_t id, platform::Vec3 center, platform::Vec2 size,
                               std::vector<platform::Vec2> boundary = {}) {
        ar::PlaneData plane;
        plane.id = Id(id);
        plane.pose = {center, platform::Quat::identity()};
        plane.size = size;
        plane.alignment = ar::PlaneAlignment::HorizontalUp;
        plane.classification = ar::PlaneClassification::Floor;
        plane.boundary = std::move(boundary);
        return plane;
    }

    bool Feed(std::vector<ar::PlaneData> added, std::vector<ar::PlaneData> updated = {},
              std::vector<ar::TrackableId> removed = {}) {
        // Cleared first so that the text of an earlier refusal can't be taken for this report's.
        lastError.clear();
        return ar::ArFeed::PlanesChanged(player, added, updated, removed, lastError);
    }

    platform::SceneObject& origin;
    platform::SceneObject& camera;
    ar::ArCaptureObjects ar;
    std::string lastError;
};

}  // namespace orrin::testing
