#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

// A particle effect, as data: whether it plays, the colour new particles start with, and the one
// kind of burst the module's effects are: a ring of particles leaving the object's position
// outwards in its own horizontal plane.
class ParticleSystem : public Component {
    ORRIN_COMPONENT_TYPE(ParticleSystem)

public:
    Color startColor = Color::white();
    // Starts playing when the object first becomes active. Off unless a template sets it, so an
    // effect plays only when something asks for it.
    bool playOnAwake = false;
    bool loop = true;
    int burstCount = 16;
    float startSpeed = 0.6f;     // metres per second
    float startLifetime = 0.8f;  // seconds
    float startSize = 0.04f;     // metres

    // How far the burst's ring has spread `now` (player time), in metres; false when nothing is
    // alive: not playing, or past its lifetime without looping.
    bool TryGetBurstRadius(double now, float& radius) const;

    // Like the engine's, both reach the particle systems of the children too. Playing needs an
    // active object; deactivating the object stops the effect.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // How many times Play started this effect: lets a test tell a replay from an effect that
    // was already running.
    int playCount() const { return playCount_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetPlaying(bool playing, bool withChildren);

    bool playing_ = false;
    double startTime_ = 0.0;
    int playCount_ = 0;
};

}  // namespace orrin::platform
