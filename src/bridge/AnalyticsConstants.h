/*
 * Holds the event names as compile-time strings with the common prefix OrrinCapture::, and an
 * array that lists the same constants for iteration. The string is what identifies an event
 * outside the code, and it differs from the constant's name in several places. The array is filled
 * by hand, so a new constant needs a second entry there.
 */
#pragma once

namespace orrin {

// Every analytics event the module sends (through INativeInterface::SendAnalyticsEvent).
struct AnalyticsConstants {
    // The string says InitCompleted, not Ready. Renaming a constant leaves the event as it is,
    // while editing its string makes it a different event.
    static constexpr const char* EVENT_READY = "OrrinCapture::InitCompleted";
    static constexpr const char* EVENT_CAPTURE_WITH_AI = "OrrinCapture::WithAi";
    static constexpr const char* EVENT_CAPTURE_WITH_CORNER_DETECTION =
        "OrrinCapture::WithCornerDetection";
    // This string is also the beginning of the WithRoom and WithLidar variants, so compare whole
    // strings, not prefixes, to tell the three apart.
    static constexpr const char* EVENT_FINISH_CAPTURE = "OrrinCapture::FinishCapture";
    static constexpr const char* EVENT_FINISH_CAPTURE_WITH_ROOM =
        "OrrinCapture::FinishCaptureWithRoom";
    static constexpr const char* EVENT_ROOM_CLOSED = "OrrinCapture::RoomClosed";
    static constexpr const char* EVENT_FIRST_CORNER = "OrrinCapture::FirstCornerAdded";
    static constexpr const char* EVENT_SECOND_CORNER = "OrrinCapture::SecondCornerAdded";
    static constexpr const char* EVENT_THIRD_CORNER = "OrrinCapture::ThirdCornerAdded";
    // The First, Second, Third and Auto events end in CornerAdded too, so a suffix search would
    // match five events.
    static constexpr const char* EVENT_CORNER_ADDED = "OrrinCapture::CornerAdded";
    static constexpr const char* EVENT_CORNER_ADDED_AI = "OrrinCapture::AutoCornerAdded";
    static constexpr const char* EVENT_CEILING_SET = "OrrinCapture::HeightSet";
    static constexpr const char* EVENT_UNDO = "OrrinCapture::Undo";
    // Named by corner in code but by phase in the string: the first corner is StartDrawMode, the
    // second EndDrawMode.
    static constexpr const char* EVENT_DRAW_MODE_FIRST_CORNER = "OrrinCapture::StartDrawMode";
    static constexpr const char* EVENT_DRAW_MODE_SECOND_CORNER = "OrrinCapture::EndDrawMode";
    static constexpr const char* EVENT_WINDOW_DETECTED = "OrrinCapture::DetectedWindow";
    static constexpr const char* EVENT_DOOR_DETECTED = "OrrinCapture::DetectedDoor";
    static constexpr const char* EVENT_OBJECT_DETECTED = "OrrinCapture::DetectedObject";
    static constexpr const char* EVENT_PHOTO_CAPTURE = "OrrinCapture::PhotoCapture";
    static constexpr const char* EVENT_LIDAR_STARTING_CORNER = "OrrinCapture::LidarStartingCapture";
    static constexpr const char* EVENT_LIDAR_MANUAL_CORNER = "OrrinCapture::LidarManualCorner";
    static constexpr const char* EVENT_LIDAR_AUTO_WALL_CORNER = "OrrinCapture::LidarAutoWallCorner";
    static constexpr const char* EVENT_LIDAR_WALL_CONFIRMED = "OrrinCapture::LidarWallConfirmed";
    // Lidar comes last here, so a search for the prefix OrrinCapture::Lidar finds the other four
    // lidar events but not this one.
    static constexpr const char* EVENT_LIDAR_FINISH_CAPTURE =
        "OrrinCapture::FinishCaptureWithLidar";

    // All 24, in table order, for hosts and tests that list them.
    static constexpr const char* kAll[] = {
        EVENT_READY,
        EVENT_CAPTURE_WITH_AI,
        EVENT_CAPTURE_WITH_CORNER_DETECTION,
        EVENT_FINISH_CAPTURE,
        EVENT_FINISH_CAPTURE_WITH_ROOM,
        EVENT_ROOM_CLOSED,
        EVENT_FIRST_CORNER,
        EVENT_SECOND_CORNER,
        EVENT_THIRD_CORNER,
        EVENT_CORNER_ADDED,
        EVENT_CORNER_ADDED_AI,
        EVENT_CEILING_SET,
        EVENT_UNDO,
        EVENT_DRAW_MODE_FIRST_CORNER,
        EVENT_DRAW_MODE_SECOND_CORNER,
        EVENT_WINDOW_DETECTED,
        EVENT_DOOR_DETECTED,
        EVENT_OBJECT_DETECTED,
        EVENT_PHOTO_CAPTURE,
        EVENT_LIDAR_STARTING_CORNER,
        EVENT_LIDAR_MANUAL_CORNER,
        EVENT_LIDAR_AUTO_WALL_CORNER,
        EVENT_LIDAR_WALL_CONFIRMED,
        EVENT_LIDAR_FINISH_CAPTURE,
    };
};

}  // namespace orrin
