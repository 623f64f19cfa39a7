#include "ui/Minimap.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/ArUtils.h"
#include "bridge/AnimationUtils.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "capture/WiringCheck.h"
#include "platform/math/Mathf.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Vec2;
using platform::Vec3;

namespace {

// The shortest text that reads back as the same float.
std::string MinimapNumberText(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
}

std::string MinimapPositionText(Vec3 position) {
    std::string text = "(";
    text += MinimapNumberText(position.x);
    text += ", ";
    text += MinimapNumberText(position.y);
    text += ", ";
    text += MinimapNumberText(position.z);
    text += ")";
    return text;
}

}  // namespace

// A map the scene left short stays hidden and still: the error line is all it says.
void Minimap::Awake() {
    if (Canvas) {
        Canvas->SetAlpha(0.0f);
    }
    unwired_ = !WiringCheck("Minimap")
                    .Require(Canvas, "Canvas")
                    .Require(Content, "Content")
                    .Require(CameraPositionImage, "CameraPositionImage")
                    .Require(CameraAngleImage, "CameraAngleImage")
                    .Require(LineRenderer, "LineRenderer")
                    .Require(ArManager, "ArManager")
                    .Report(player());
}

void Minimap::OnDebugLogsClick() {
    shouldLogPoints = true;
}

void Minimap::Update() {
    if (unwired_) {
        return;
    }
    ArManager->GetCornerPositions(positions_);
    // With no corner at all nothing changes: a map that was shown keeps its last plan.
    if (positions_.empty()) {
        return;
    }
    float minX = positions_.front().x;
    float maxX = minX;
    float minZ = positions_.front().z;
    float maxZ = minZ;
    for (const Vec3& position : positions_) {
        minX = std::min(minX, position.x);
        maxX = std::max(maxX, position.x);
        minZ = std::min(minZ, position.z);
        maxZ = std::max(maxZ, position.z);
    }
    const float differenceX = std::max(MIN_MAP_SIZE, maxX - minX);
    const float differenceZ = std::max(MIN_MAP_SIZE, maxZ - minZ);

    timeBeforeUpdate -= player().deltaTime();
    if (timeBeforeUpdate <= 0.0f) {
        timeBeforeUpdate = UpdateIntervalInSeconds;
        Redraw(minX, minZ, differenceX, differenceZ);
    }
    if (positions_.size() >= static_cast<size_t>(MIN_CORNERS_TO_DRAW)) {
        UpdateCameraPosition(minX, minZ, differenceX, differenceZ);
    }
}

void Minimap::Redraw(float minX, float minZ, float differenceX, float differenceZ) {
    platform::CanvasGroup& canvas = *Canvas;
    if (positions_.size() < static_cast<size_t>(MIN_CORNERS_TO_DRAW)) {
        // Only a map fully shown fades out, so a fade under way is left to end first.
        if (canvas.alpha() == 1.0f) {
            AnimationUtils::FadeOut(canvas, false);
        }
        return;
    }
    if (canvas.alpha() == 0.0f) {
        AnimationUtils::FadeIn(canvas);
    }
    const Vec2 area = Content->rect().size();
    if (!shouldLogPoints && IsPlanDrawn(area)) {
        return;
    }
    drawnFrom_.assign(positions_.begin(), positions_.end());
    drawnArea_ = area;
    drawnMargins_ = Margins;
    platform::UiPolyline& line = *LineRenderer;
    line.ClearPoints();
    // Each squared corner is the previous one of the next wall, so the squaring carries along
    // the chain; the first wall gives the direction the others are measured from.
    for (size_t i = 2; i < positions_.size(); ++i) {
        positions_[i] = ArUtils::SnapCorner(positions_[i - 2], positions_[i - 1], positions_[i],
                                            ROUNDING_ANGLE);
    }
    for (const Vec3& position : positions_) {
        line.AddPoint(MapPoint(position.x, position.z, minX, minZ, differenceX, differenceZ, area));
    }
    if (shouldLogPoints) {
        LogPoints(minX, minZ, differenceX, differenceZ);
        shouldLogPoints = false;
    }
}

bool Minimap::IsPlanDrawn(Vec2 area) const {
    // Exact comparisons: any move of a corner redraws.
    auto same = [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return area.x == drawnArea_.x && area.y == drawnArea_.y && Margins == drawnMargins_ &&
           std::equal(positions_.begin(), positions_.end(), drawnFrom_.begin(), drawnFrom_.end(),
                      same);
}

Vec2 Minimap::MapPoint(float x, float z, float minX, float minZ, float differenceX,
                       float differenceZ, Vec2 area) const {
    const float u = (x - minX) / differenceX;
    const float v = (z - minZ) / differenceZ;
    return {Margins + platform::Mathf::Lerp(0.0f, area.x - 2.0f * Margins, u),
            Margins + platform::Mathf::Lerp(0.0f, area.y - 2.0f * Margins, v)};
}

void Minimap::LogPoints(float minX, float minZ, float differenceX, float differenceZ) const {
    const std::vector<Vec2>& points = LineRenderer->points();
    for (size_t i = 0; i < positions_.size() && i < points.size(); ++i) {
        const Vec3& position = positions_[i];
        Veranto::Logger::Log("Ratio for P" + std::to_string(i) + " is " +
                             MinimapNumberText((position.x - minX) / differenceX) + "/" +
                             MinimapNumberText((position.z - minZ) / differenceZ));
        Veranto::Logger::Log("Point in 2d is " + MinimapNumberText(points[i].x) + "/" +
                             MinimapNumberText(points[i].y) + " from 3D " +
                             MinimapPositionText(position));
    }
}

void Minimap::UpdateCameraPosition(float minX, float minZ, float differenceX, float differenceZ) {
    if (unwired_) {
        return;
    }
    // The AR controller's camera is its own wiring; without it there is nothing to follow.
    const platform::Transform* camera = ArManager->GetCurrentCameraTransform();
    if (camera == nullptr) {
        return;
    }
    const Vec3 position = camera->position();
    CameraPositionImage->SetAnchoredPosition(MapPoint(
        position.x, position.z, minX, minZ, differenceX, differenceZ, Content->rect().size()));
    // The map's up is the floor's +z, so turning right (yaw up) turns the marker clockwise.
    platform::Transform& heading = CameraAngleImage->transform();
    Vec3 angles = heading.localEulerAngles();
    angles.z = -camera->localEulerAngles().y;
    heading.SetLocalEulerAngles(angles);
}

}  // namespace orrin
