/*
 * Creates and owns a scene's objects and takes them away in two stages. Destruction runs hooks and
 * marks objects; FreeDestroyed later releases the marked ones, returning at once if nothing was
 * marked since its last pass. The hierarchy version is a reference into the player's statics.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {
// It starts above 0 so that "never worked out" never reads as current.
struct HierarchyVersion {
    uint64_t value = 1;
};
}  // namespace

Scene::Scene(Player& player, int index, std::string name)
    : player_(player),
      index_(index),
      name_(std::move(name)),
      hierarchyVersion_(player.Statics<HierarchyVersion>().value) {}

Scene::~Scene() {
    // Hooks run while all the objects are still allocated; only then does the list let them go.
    DestroyAll();
    objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *objects_.back();
    if (parent != nullptr) {
        created.transform().SetParent(parent, false);
    }
    return created;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->transform().parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::DestroyAll() {
    // The roots are a copied list, so a hook that creates objects cannot disturb this loop.
    for (SceneObject* root : rootObjects()) {
        root->Destroy();
    }
}

void Scene::FreeDestroyed() {
    if (!hasDestroyed_) {
        return;
    }
    hasDestroyed_ = false;
    // Components first: a live object may have lost some of its own.
    for (const auto& object : objects_) {
        if (!object->IsDestroyed()) {
            object->FreeDestroyedComponents();
        }
    }
    // Survivors keep their relative order, which rootObjects relies on for creation order.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& object) {
                                      return object->IsDestroyed();
                                  }),
                   objects_.end());
}

}  // namespace orrin::platform
