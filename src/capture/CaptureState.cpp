/*
 * Gives each capture step its fixed name; a value outside the four, possible only through a cast,
 * reads as Init.
 */
#include "capture/CaptureState.h"

namespace orrin {

const char* ToString(CaptureState state) {
    switch (state) {
        case CaptureState::Init:
            return "Init";
        case CaptureState::Corners:
            return "Corners";
        case CaptureState::Height:
            return "Height";
        case CaptureState::Windoors:
            return "Windoors";
    }
    return "Init";
}

}  // namespace orrin
