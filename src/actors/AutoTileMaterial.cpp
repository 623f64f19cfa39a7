/*
 * Multiplies the object's x scale by a factor and writes the product as the texture scale of the
 * wired renderer's material, once on Awake and then per frame while EnableUpdate is set.
 */
#include "actors/AutoTileMaterial.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace orrin {

void AutoTileMaterial::Awake() {
    UpdateTiling();
}

void AutoTileMaterial::Update() {
    if (EnableUpdate) {
        UpdateTiling();
    }
}

void AutoTileMaterial::UpdateTiling() {
    platform::Renderer* target = Renderer.get();
    if (target == nullptr) {
        return;  // wired after creation; the next refresh finds it
    }
    const float scaleX = transform().localScale().x;
    float multiplier = ScaleXMultiplier;
    if (IsPlaneGrid) {
        // Tiles then grow with the square of the scale: with a multiplier of 0.1, scale 5 gives
        // 0.5 tiles and scale 10 gives 2.
        multiplier = multiplier * scaleX / 5.0f;
    }
    const float tiles = multiplier * scaleX;
    target->material()->SetTextureScale(platform::Material::kMainTextureProperty,
                                        {tiles, ShouldScaleOnYToo ? tiles : 1.0f});
}

}  // namespace orrin
