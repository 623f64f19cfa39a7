#pragma once

#include <string_view>

#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin {

// A progress ring in the 3D overlay: its shader draws an arc of "_Arc2" degrees.
class CircularProgressBar3D : public platform::Component {
public:
    static constexpr std::string_view ARC_PROPERTY = "_Arc2";

    // Set in the scene.
    platform::Ref<platform::Renderer> Renderer;

    // The arc covers currentProgress / total of the full turn.
    void SetProgress(float currentProgress, float total);
};

}  // namespace orrin
