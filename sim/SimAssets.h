#pragma once

#include <span>
#include <string_view>

namespace orrin::sim {

// One file built into the simulator.
struct EmbeddedFile {
    std::string_view name;  // the file name without ".json"
    std::string_view text;
};

// The assets the simulator carries inside itself (generated at build time from assets/rooms/,
// assets/catalog/, assets/translations/ and assets/capture_config.json), so `--room default`
// works from any directory.
class SimAssets {
public:
    // The rooms of assets/rooms/, sorted by name.
    static std::span<const EmbeddedFile> Rooms();
    // The symbol catalogues of assets/catalog/ ("doors", "windows", "outlets", "heaters"),
    // sorted by name.
    static std::span<const EmbeddedFile> Catalogs();
    // assets/translations/en.json: the English text of every translation key.
    static std::string_view EnglishTranslations();
    // assets/capture_config.json: the capture configuration the module ships with.
    static std::string_view CaptureConfig();
};

}  // namespace orrin::sim
