#include "debug/MockPlaneBehavior.h"

#include <array>
#include <cmath>
#include <string>

#include "ar/ArFeed.h"
#include "platform/math/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr uint64_t kMockPlaneIdHigh = 0x4D4F434B504C414EULL;  // "MOCKPLAN"
constexpr float kNormalLineWidth = 0.01f;                     // metres
// |up.y| at least this far from 0 or 1 decides between level and upright.
constexpr float kAlignmentTolerance = 0.01f;

// The stand-in planes made in one player, so each has an id of its own and a run's ids do not
// depend on what ran before it in the process.
struct MockPlaneCount {
    uint64_t made = 0;
};

ar::PlaneAlignment AlignmentOf(Vec3 up) {
    if (up.y >= 1.0f - kAlignmentTolerance) {
        return ar::PlaneAlignment::HorizontalUp;
    }
    if (up.y <= -1.0f + kAlignmentTolerance) {
        return ar::PlaneAlignment::HorizontalDown;
    }
    if (std::fabs(up.y) <= kAlignmentTolerance) {
        return ar::PlaneAlignment::Vertical;
    }
    return ar::PlaneAlignment::NotAxisAligned;
}

}  // namespace

ar::PlaneData MockPlaneBehavior::ToPlaneData() const {
    const platform::Transform& own = transform();
    ar::PlaneData data;
    data.id = trackableId_;
    data.pose = {own.position(), own.rotation()};
    data.size = Size;
    data.alignment = AlignmentOf(own.rotation() * Vec3::up());
    data.classification = Classification;
    const Vec2 half = Size * 0.5f;
    data.boundary = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
    return data;
}

void MockPlaneBehavior::Start() {
    trackableId_ = {kMockPlaneIdHigh, ++player().Statics<MockPlaneCount>().made};
    const std::array<ar::PlaneData, 1> added{ToPlaneData()};
    std::string error;
    if (!ar::ArFeed::PlanesChanged(player(), added, {}, {}, error)) {
        player().LogError("MockPlaneBehavior: " + error);
    } else {
        reported_ = true;
    }
    if (player().settings().developmentBuild) {
        auto& line = gameObject().AddComponent<platform::LineRenderer>();
        line.startWidth = kNormalLineWidth;
        line.endWidth = kNormalLineWidth;
        line.startColor = platform::Color::red();
        line.endColor = platform::Color::red();
        line.SetPositionCount(2);
        debugLine_ = &line;
        DrawNormal();
    }
}

void MockPlaneBehavior::Update() {
    DrawNormal();
}

void MockPlaneBehavior::DrawNormal() {
    if (platform::LineRenderer* line = debugLine_.get()) {
        const Vec3 from = transform().position();
        line->SetPosition(0, from);
        line->SetPosition(1, from + FakeNormal);
    }
}

void MockPlaneBehavior::OnDestroy() {
    if (!reported_) {
        return;
    }
    reported_ = false;
    // When the whole scene goes, the plane manager has gone first and the feed drops this.
    const std::array<ar::TrackableId, 1> removed{trackableId_};
    std::string error;
    if (!ar::ArFeed::PlanesChanged(player(), {}, {}, removed, error)) {
        player().LogError("MockPlaneBehavior: " + error);
    }
}

}  // namespace orrin
