#include "depth/LidarPlaneActor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ar/ArPlane.h"
#include "bridge/AiConfig.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/UiUtils.h"
#include "platform/math/Quat.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Color;
using platform::Vec3;

namespace {
// As the interface's colours take an opacity: clamped to [0, 1], opaque when not a number.
float LidarOpacity(float opacity) {
    return std::isnan(opacity) ? 1.0f : std::fmin(std::fmax(opacity, 0.0f), 1.0f);
}
}  // namespace

ar::TrackableId LidarPlaneActor::Id() const {
    if (id_.IsNone()) {
        if (const ar::ArPlane* plane = Plane.get(); plane != nullptr) {
            id_ = plane->trackableId();
        }
    }
    return id_;
}

Vec3 LidarPlaneActor::Normal() const {
    if (normal_ == Vec3::zero()) {
        if (const ar::ArPlane* plane = Plane.get(); plane != nullptr) {
            normal_ = plane->normal();
        }
    }
    return normal_;
}

void LidarPlaneActor::Init(ar::ArPlane& plane) {
    Plane = &plane;
    Classification = plane.classification();
    SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    IsCandidateForWall = true;
}

void LidarPlaneActor::Init(ar::ArPlane& plane, ar::PlaneClassification classification) {
    Init(plane);
    Classification = classification;
}

void LidarPlaneActor::Show() {
    ReadFadeColors();
    if (IsConfirmed) {
        SetColor(fadeEndColor_);
    } else {
        timeSinceShowing_ = 0.0f;
    }
    isShowed_ = true;
}

// Read again only when the configuration's texts change, not with every showing or every frame
// of the fade: a colour text that cannot be read is one error line.
void LidarPlaneActor::ReadFadeColors() {
    const ArCaptureConfig& config = GetArConfig();
    if (!fadeColorsRead_ || config.WallVizStartColor != startColorText_ ||
        config.WallVizEndColor != endColorText_) {
        startColorText_ = config.WallVizStartColor;
        endColorText_ = config.WallVizEndColor;
        parsedStartColor_ = UiUtils::ParseColor(startColorText_, 1.0f);
        parsedEndColor_ = UiUtils::ParseColor(endColorText_, 1.0f);
        fadeColorsRead_ = true;
    }
    fadeStartColor_ = parsedStartColor_;
    fadeStartColor_.a = LidarOpacity(config.WallVizStartOpacity);
    fadeEndColor_ = parsedEndColor_;
    fadeEndColor_.a = LidarOpacity(config.WallVizEndOpacity);
}

void LidarPlaneActor::Hide() {
    SetColor(Color::clear());
    isShowed_ = false;
}

void LidarPlaneActor::HideIfNotConfirmed() {
    if (!IsConfirmed) {
        Hide();
    }
}

void LidarPlaneActor::ConfirmWallSelection(int index) {
    WallIndex = index;
    IsConfirmed = true;
    IsCandidateForWall = true;
    Show();
}

void LidarPlaneActor::UnconfirmWallSelection() {
    WallIndex = -1;
    IsConfirmed = false;
    Hide();
}

void LidarPlaneActor::CreateFromManualCorner(Vec3 endCorner, Vec3 startCorner, int wallIndex,
                                             float rotationToApply) {
    Vec3 direction = endCorner - startCorner;
    if (rotationToApply != 0.0f) {
        direction = platform::Quat::AngleAxis(rotationToApply, Vec3::up()) * direction;
    }
    normal_ = Vec3::Cross(direction.normalized(), Vec3::up());
    transform().SetPosition(endCorner);
    WallIndex = wallIndex;
    Classification = ar::PlaneClassification::Wall;
    IsConfirmed = true;
    gameObject().SetName("FakeLidarWall" + std::to_string(wallIndex));
}

Vec3 LidarPlaneActor::GetPlanePosition() const {
    if (const ar::ArPlane* plane = Plane.get(); plane != nullptr) {
        return plane->transform().position();
    }
    return transform().position();
}

platform::Plane LidarPlaneActor::GetPrimitivePlane() const {
    if (const ar::ArPlane* plane = Plane.get(); plane != nullptr) {
        return plane->infinitePlane();
    }
    return platform::Plane(Normal(), GetPlanePosition());
}

void LidarPlaneActor::StandInFor(const LidarPlaneActor& wall) {
    id_ = wall.Id();
    normal_ = wall.Normal();
    transform().SetPosition(wall.GetPlanePosition());
    Classification = wall.Classification;
    IsConfirmed = wall.IsConfirmed;
    WallIndex = wall.WallIndex;
    IsCandidateForWall = wall.IsCandidateForWall;
    gameObject().SetName("LidarWall" + std::to_string(wall.WallIndex));
    if (wall.isShowed()) {
        Show();
    } else {
        Hide();
    }
}

Color LidarPlaneActor::CurrentColor() const {
    const platform::MeshRenderer* renderer = meshRenderer.get();
    if (renderer == nullptr || !renderer->sharedMaterial()) {
        return Color::clear();
    }
    return renderer->sharedMaterial()->color;
}

// An aimed wall fades in over the time the automatic confirmation takes, so the user sees the
// countdown on the wall itself.
void LidarPlaneActor::Update() {
    if (!isShowed_ || IsConfirmed || Classification != ar::PlaneClassification::Wall) {
        return;
    }
    const AiConfig& ai = GetAiConfig();
    if (!ai.AreAimedWallsVisible) {
        return;
    }
    timeSinceShowing_ += player().deltaTime();
    const float t = ai.TimeToAutoAddCorner > 0.0f
                        ? std::min(timeSinceShowing_ / ai.TimeToAutoAddCorner, 1.0f)
                        : 1.0f;
    SetColor(Color::Lerp(fadeStartColor_, fadeEndColor_, t));
}

platform::MeshRenderer* LidarPlaneActor::FindMeshRenderer() {
    if (!renderersLookedUp_) {
        renderersLookedUp_ = true;
        meshRenderer = gameObject().GetComponent<platform::MeshRenderer>();
        lineRenderer = gameObject().GetComponent<platform::LineRenderer>();
    }
    return meshRenderer.get();
}

void LidarPlaneActor::SetColor(Color color) {
    if (platform::MeshRenderer* renderer = FindMeshRenderer()) {
        renderer->material()->color = color;
    }
}

}  // namespace orrin
