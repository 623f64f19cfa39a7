#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _cairo_surface cairo_surface_t;

namespace orrin::render {

// The interface's pictures by sprite name, read once from "<folder>/<name>.png". A name without a
// readable file is remembered as missing, so it is looked for once.
class SpriteBook {
public:
    explicit SpriteBook(std::string folder) : folder_(std::move(folder)) {}
    SpriteBook(const SpriteBook&) = delete;
    SpriteBook& operator=(const SpriteBook&) = delete;
    ~SpriteBook();

    // The picture, owned by the book; nullptr when there is none.
    cairo_surface_t* Find(const std::string& name);

private:
    std::string folder_;
    std::map<std::string, cairo_surface_t*> sprites_;
};

}  // namespace orrin::render
