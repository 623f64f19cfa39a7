#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Player.h"

namespace orrin {

// Registers a template whose copies share one immutable set of parts (meshes, materials): the
// parts are made once, at registration, and every copy is built from them.
template <class Parts>
void RegisterPartsTemplate(platform::Player& player, std::string_view name,
                           platform::SceneObject& (*build)(platform::Scene&, platform::Transform*,
                                                           const Parts&)) {
    auto parts = std::make_shared<const Parts>();
    player.RegisterTemplate(std::string(name),
                            [parts, build](platform::Scene& scene, platform::Transform* parent)
                                -> platform::SceneObject& { return build(scene, parent, *parts); });
}

}  // namespace orrin
