/*
 * Keeps the point list of a polyline and works out the world box that Renderer's visibility test
 * uses for it. Index and count errors are logged through the player and leave the list as it was.
 * The box is computed from the current points, widths and space flag on each call, so nothing has
 * to be refreshed after a change.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Player.h"
#include "platform/scene/Transform.h"

namespace orrin::platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        player().LogError("LineRenderer.positionCount: " + std::to_string(count) +
                          " is not a count");
        return;
    }
    positions_.resize(static_cast<std::size_t>(count), Vec3::zero());
}

bool LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        player().LogError("LineRenderer.SetPosition: index " + std::to_string(index) +
                          " is outside the " + std::to_string(positionCount()) + " points");
        return false;
    }
    positions_[static_cast<std::size_t>(index)] = position;
    return true;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        player().LogError("LineRenderer.GetPosition: index " + std::to_string(index) +
                          " is outside the " + std::to_string(positionCount()) + " points");
        return Vec3::zero();
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) {
        return {transform().position(), Vec3::zero()};
    }
    // Starting from a real point keeps the origin out of the box: x values 5 and 7 give 5..7, not
    // 0..7.
    Vec3 lo = positions_.front();
    Vec3 hi = positions_.front();
    for (const Vec3& point : positions_) {
        lo = Vec3::Min(lo, point);
        hi = Vec3::Max(hi, point);
    }
    Bounds box = Bounds::FromMinMax(lo, hi);
    if (!useWorldSpace) {
        box = LocalToWorld(box);
    }
    // Widened after the matrix step, so the object's scale does not stretch the ribbon width. The
    // 0 keeps negative widths from shrinking the box.
    box.Expand(std::max({startWidth, endWidth, 0.0f}));
    return box;
}

}  // namespace orrin::platform
