#pragma once

#include "ar/ArTypes.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class LineRenderer;
}

namespace orrin {

// The desktop stand-in for a plane the AR framework detected. When it starts it reports itself
// to the scene's plane manager as an added plane at its object's pose, which makes the tracked
// plane (with its collider on the plane layer) that the floor choice and the aim see; it
// removes that plane when destroyed. In development builds it draws its normal as a red line.
class MockPlaneBehavior final : public platform::Component {
public:
    ar::PlaneClassification Classification = ar::PlaneClassification::None;
    // The normal the line shows, from the object's position; it does not turn the plane.
    platform::Vec3 FakeNormal = platform::Vec3::up();
    // Full width (local x) and length (local z), metres.
    platform::Vec2 Size{1.0f, 1.0f};

    // The id it reports under: its own, never one a host would give (the high word spells
    // "MOCKPLAN").
    ar::TrackableId trackableId() const { return trackableId_; }
    bool isReported() const { return reported_; }

    // The plane as the AR framework would report it: the object's world pose, the rectangle of
    // Size as its boundary, the alignment its up gives.
    ar::PlaneData ToPlaneData() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrawNormal();

    ar::TrackableId trackableId_;
    bool reported_ = false;
    platform::Ref<platform::LineRenderer> debugLine_;
};

}  // namespace orrin
