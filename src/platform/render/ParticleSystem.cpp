/*
 * Tracks whether an effect plays and how often it was started. Play, Stop and the start on Awake
 * all go through SetPlaying, while disabling clears the flag directly.
 */
#include "platform/render/ParticleSystem.h"

#include <vector>

#include "platform/scene/SceneObject.h"

namespace orrin::platform {

void ParticleSystem::Play(bool withChildren) {
    SetPlaying(true, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
    SetPlaying(false, withChildren);
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        // Starts this system alone; each child follows its own playOnAwake.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

void ParticleSystem::SetPlaying(bool playing, bool withChildren) {
    std::vector<ParticleSystem*> systems;
    if (withChildren) {
        gameObject().GetComponentsInChildren(systems);
    } else if (gameObject().activeInHierarchy()) {
        systems.push_back(this);
    }
    for (ParticleSystem* system : systems) {
        // Starting skips inactive or disabled systems; stopping applies to every collected one.
        if (playing && !system->isActiveAndEnabled()) {
            continue;
        }
        if (playing) {
            ++system->playCount_;
        }
        system->playing_ = playing;
    }
}

}  // namespace orrin::platform
