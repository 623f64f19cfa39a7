#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orrin::platform {

class Player;
class SceneObject;
class Transform;

// One loaded scene: it owns its objects. Destroyed objects stay in memory until the player's
// next safe point (the end of a frame or of a host call), then FreeDestroyed releases them.
class Scene {
public:
    Scene(Player& player, int index, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int index() const { return index_; }
    const std::string& name() const { return name_; }
    Player& player() const { return player_; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Live objects without a parent, in creation order.
    std::vector<SceneObject*> rootObjects() const;
    // Every object this scene owns, destroyed ones included until they are freed.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Destroys every object, running their destroy hooks.
    void DestroyAll();
    void FreeDestroyed();
    void MarkHasDestroyed() { hasDestroyed_ = true; }

    // The player's hierarchy version (see SceneObject::hierarchyVersion), one count shared by all
    // of its scenes, since an object may hang under one from another scene.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void MarkHierarchyChanged() { ++hierarchyVersion_; }

private:
    Player& player_;
    int index_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool hasDestroyed_ = false;
    uint64_t& hierarchyVersion_;
};

}  // namespace orrin::platform
