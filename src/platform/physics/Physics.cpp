/*
 * Validates rays and hands them to the collider registry of the current player. Every entry point
 * first passes its ray through CastableRay, because the registry's ray tests take a unit direction
 * for granted. The optional-returning Raycast wraps the one that fills a hit.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <string>

#include "platform/physics/ColliderRegistry.h"
#include "platform/runtime/Player.h"

namespace orrin::platform {

namespace {

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ray with a unit direction, or nothing (after one error line) when it cannot be cast.
// Rays built by Ray's constructor are unit already; a hand-filled one is normalised here so
// distances stay metres.
std::optional<Ray> CastableRay(Player& player, const char* call, const Ray& ray,
                               float maxDistance) {
    // Only NaN is refused for the distance, since infinity is the default and means no limit.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || std::isnan(maxDistance)) {
        player.LogError(std::string(call) + ": the ray and the distance must be numbers.");
        return std::nullopt;
    }
    const float lengthSquared = ray.direction.sqrMagnitude();
    // Compares squared lengths, so the shortest usable direction is about 1e-5 long.
    if (!(lengthSquared > 1e-10f)) {
        player.LogError(std::string(call) + ": the ray has no direction.");
        return std::nullopt;
    }
    Ray unit = ray;
    // A direction of (0, 0, 2) has squared length 4 and is divided by 2. Uncorrected, a surface 10
    // metres away would report distance 5.
    if (std::fabs(lengthSquared - 1.0f) > 1e-6f) {
        unit.direction = ray.direction / std::sqrt(lengthSquared);
    }
    return unit;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    // Resetting first means a refused ray also leaves an empty hit.
    hit = RaycastHit{};
    Player& player = Player::Current();
    const std::optional<Ray> castable = CastableRay(player, "Physics.Raycast", ray, maxDistance);
    // The ray is checked before the sign of the distance, so a bad ray logs its error even with a
    // negative maxDistance.
    if (!castable || maxDistance < 0.0f) {
        return false;
    }
    return player.Statics<ColliderRegistry>().Raycast(*castable, maxDistance, layerMask, hit);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    if (!Raycast(ray, maxDistance, layerMask, hit)) {
        return std::nullopt;
    }
    return hit;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Player& player = Player::Current();
    const std::optional<Ray> castable = CastableRay(player, "Physics.RaycastAll", ray, maxDistance);
    if (castable && maxDistance >= 0.0f) {
        player.Statics<ColliderRegistry>().RaycastAll(*castable, maxDistance, layerMask, hits);
    }
    return hits;
}

}  // namespace orrin::platform
