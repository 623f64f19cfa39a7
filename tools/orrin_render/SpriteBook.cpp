#include "orrin_render/SpriteBook.h"

#include <cairo.h>

#include <filesystem>

namespace orrin::render {

SpriteBook::~SpriteBook() {
    for (auto& [name, surface] : sprites_) {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }
}

cairo_surface_t* SpriteBook::Find(const std::string& name) {
    const auto found = sprites_.find(name);
    if (found != sprites_.end()) {
        return found->second;
    }
    // Sprite names are host-facing data: only a plain file name is looked up.
    cairo_surface_t* surface = nullptr;
    const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                       name.find('\\') == std::string::npos && name != "." && name != "..";
    const std::filesystem::path path = std::filesystem::path(folder_) / (name + ".png");
    std::error_code error;
    if (plain && !folder_.empty() && std::filesystem::is_regular_file(path, error)) {
        surface = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    sprites_.emplace(name, surface);
    return surface;
}

}  // namespace orrin::render
