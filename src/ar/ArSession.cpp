/*
 * Derives the session state on demand from the component's active state and the last tracking
 * report, so no separate state can go stale.
 */
#include "ar/ArSession.h"

namespace orrin::ar {

void ArSession::Reset() {
    trackingState_ = TrackingState::None;
    ++resetCount_;
}

ArSessionState ArSession::state() const {
    if (!isActiveAndEnabled()) {
        return ArSessionState::None;
    }
    return trackingState_ == TrackingState::None ? ArSessionState::SessionInitializing
                                                 : ArSessionState::SessionTracking;
}

}  // namespace orrin::ar
