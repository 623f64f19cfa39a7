#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

void ParticleSystem::Play(bool withChildren) {
    SetPlaying(true, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
    SetPlaying(false, withChildren);
}

bool ParticleSystem::TryGetBurstRadius(double now, float& radius) const {
    if (!playing_ || startLifetime <= 0.0f || burstCount <= 0) {
        return false;
    }
    double age = now - startTime_;
    if (age > startLifetime) {
        if (!loop) {
            return false;
        }
        age = std::fmod(age, static_cast<double>(startLifetime));
    }
    radius = static_cast<float>(age) * startSpeed;
    return true;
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
        if (playing && !system->isActiveAndEnabled()) {
            continue;
        }
        if (playing) {
            ++system->playCount_;
            system->startTime_ = system->player().time();
        }
        system->playing_ = playing;
    }
}

}  // namespace orrin::platform
