#include "depth/AiPlaneManager.h"

#include "depth/LidarPlaneActor.h"

namespace orrin {

float AiPlaneManager::GetCeilingHeight() const {
    return 0.0f;
}

bool AiPlaneManager::HasCeilingPlane() const {
    return static_cast<bool>(CeilingPlane);
}

LidarPlaneActor* AiPlaneManager::GetLidarPlaneActorForDoubleCorners() const {
    return nullptr;
}

std::optional<platform::Vec3> AiPlaneManager::WallNormalForDoubleCorners() const {
    if (const LidarPlaneActor* wall = GetLidarPlaneActorForDoubleCorners()) {
        return wall->Normal;
    }
    return std::nullopt;
}

}  // namespace orrin
