#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orrin::platform {
class KeyValueStore;
class Player;
}  // namespace orrin::platform

namespace orrin {

// Small flags and counters kept across runs: which first-use help was shown, how many sensor
// captures were made. An absent key reads as 0 or empty, which means "not shown yet".
//
// A view of the engine's own store, so there is always one to ask: no scene has to hold it.
class PrefsHelper {
public:
    static constexpr std::string_view PREFS_FIRST_USE = "PREFS_FIRST_USE";
    static constexpr std::string_view PREFS_HAS_SHOWN_SET_HEIGHT = "PREFS_HAS_SHOWN_SET_HEIGHT";
    static constexpr std::string_view PREFS_HAS_SHOWN_WINDOORS = "PREFS_HAS_SHOWN_WINDOORS";
    // Stored under a shorter key than the constant's name.
    static constexpr std::string_view PREFS_HAS_SHOWN_DRAW_MODE_INSTRUCTIONS =
        "PREFS_DRAW_MODE_INSTRUCTIONS";
    static constexpr std::string_view PREFS_CAPTURE_COUNT = "PREFS_CAPTURE_COUNT";
    static constexpr std::string_view PREFS_LIDAR_FIRST_USE = "PREFS_LIDAR_FIRST_USE";
    static constexpr std::string_view PREFS_LIDAR_TRANSITION_MESSAGES =
        "PREFS_LIDAR_TRANSITION_MESSAGES";

    // The preferences of this engine.
    static PrefsHelper Of(platform::Player& player);

    std::string ReadString(std::string_view key) const;
    int32_t ReadInt(std::string_view key) const;
    // True when the stored integer is above 0.
    bool ReadBool(std::string_view key) const;

    // Visible to every read at once; the file follows on the worker thread, so a first-use flow
    // never waits for the device to flush. A value the device refuses to save still holds for
    // this run (the store writes one error line).
    void WriteString(std::string_view key, std::string_view value);
    void WriteInt(std::string_view key, int32_t value);
    void WriteBool(std::string_view key, bool value);  // 1 or 0
    void ClearPrefs();

private:
    explicit PrefsHelper(platform::KeyValueStore& store) : store_(&store) {}

    platform::KeyValueStore* store_;
};

}  // namespace orrin
