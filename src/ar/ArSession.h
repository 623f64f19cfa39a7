#pragma once

#include <cstdint>

#include "ar/ArTypes.h"
#include "platform/scene/Component.h"

namespace orrin::ar {

enum class ArSessionState : int32_t {
    None = 0,                 // the session component is disabled or inactive
    SessionInitializing = 1,  // running, but the host has not reported tracking yet
    SessionTracking = 2,      // the host reports limited or full tracking
};

// The AR session of the capture scene. The host's framework does the tracking; this mirrors its
// tracking state and carries the module's request to start tracking over.
class ArSession : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArSession)

public:
    // Starts tracking over: the tracking state reads None until the host reports again, and the
    // request is counted so that the host can be told to restart its own session. The planes
    // stay: they belong to the host's session, which removes them through the feed when it
    // restarts, so ids never go out of step with the host.
    void Reset();

    ArSessionState state() const;
    // The host's last report; None after a reset and before the first report.
    TrackingState trackingState() const { return trackingState_; }
    // How many times Reset was called in this scene.
    int resetCount() const { return resetCount_; }

private:
    friend class ArFeed;
    void OnTrackingState(TrackingState state) { trackingState_ = state; }

    TrackingState trackingState_ = TrackingState::None;
    int resetCount_ = 0;
};

}  // namespace orrin::ar
