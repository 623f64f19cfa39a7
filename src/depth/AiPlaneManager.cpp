/*
 * Answers both queries with constants, without reading CeilingPlane; callers must handle the null
 * wall.
 */
#include "depth/AiPlaneManager.h"

#include "depth/LidarPlaneActor.h"

namespace orrin {

float AiPlaneManager::GetCeilingHeight() const {
    return 0.0f;
}

LidarPlaneActor* AiPlaneManager::GetLidarPlaneActorForDoubleCorners() const {
    return nullptr;
}

}  // namespace orrin
