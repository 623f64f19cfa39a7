#include "scenes/TranslationKeyLists.h"

#include <string>

namespace orrin {

TranslationStrings TranslationKeyLists::Bootstrap() {
    TranslationStrings keys = ArCapture();
    for (const std::string& key : SensorCapture().ListKeysToLoad) {
        keys.ListKeysToLoad.push_back(key);
    }
    return keys;
}

TranslationStrings TranslationKeyLists::ArCapture() {
    return TranslationStrings{{
        "ar_exit_confirm_message",
        "ar_exit_confirm_message_with_corners",
        "Capture_StartDoor",
        "Capture_StopDoor",
        "ar_ai_mark_another_corner",
        "ar_instructions_ready_to_go",
        "ar_help_too_close_to_wall",
        "ar_help_aim_on_floor",
        "DuplicateCorner",
        "Capture_AutoHintEnabled",
        "Capture_AutoHintDisabled",
        "ar_warning_too_fast_title",
        "ar_warning_too_fast_message",
        "ar_warning_too_dark_title",
        "ar_warning_too_dark_message",
        "ar_warning_surface_too_close_title",
        "ar_warning_surface_too_close_message",
        "ar_warning_floor_too_uniform_title",
        "ar_warning_floor_too_uniform_message",
        "ar_instructions_detection",
        "ar_instructions_detection_in_picture",
        "ar_instructions_draw_mode",
        "ar_ai_draw_mode_left_corner",
        "ar_ai_draw_mode_right_corner",
        "Capture_CeilingObjectTooClose",
    }};
}

TranslationStrings TranslationKeyLists::SensorCapture() {
    return TranslationStrings{{
        "FirstCornerHelp",
        "SecondCornerHelp",
        "FirstCaptureLastCorner",
        "DistanceWarning",
        "DoorTooNarrow",
        "DuplicateCorner",
        "ProbableDuplicateCorner",
        "WrongSequence_DoNotCloseAWallBeforeStartingADoor",
        "WrongSequence_DoNotStartAWallAfterClosingADoor",
    }};
}

}  // namespace orrin
