#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "orrin_render/MeshStore.h"
#include "orrin_render/SpriteBook.h"

typedef struct _cairo cairo_t;

namespace orrin::render {

// A flat-coloured polygon of the world behind the overlay: a wall, a door, a table top.
struct WorldPolygon {
    std::vector<std::array<float, 3>> points;  // world, metres
    std::array<float, 4> color{};
};

// What the picture is drawn over: a plain colour, and the world polygons the camera image would
// show, seen through the camera that has a background (the AR camera).
struct Background {
    std::array<float, 4> color{0.12f, 0.12f, 0.14f, 1.0f};
    std::vector<WorldPolygon> polygons;
    // True when the polygons come back to front already, so they are painted in their order; a
    // scene that knows its own occlusion does better than the mean-depth sort.
    bool inOrder = false;
};

// Draws one render list into a PNG, as a host's renderer would show it: the background, then per
// camera its triangles, lines, particles and labels projected with the list's matrices, cut at
// the near plane and painted back to front, then the interface in its order. It has no depth
// buffer: overlapping shapes are ordered by their mean depth.
class FrameRenderer {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Sprites come from "<spritesDir>/<name>.png"; a sprite without a file is drawn as a box
    // labelled with its name. `log` takes one line per fault found in a list.
    FrameRenderer(std::string spritesDir, LogLine log);

    // Labels and elements of these object names are left out of the picture (a host's choice,
    // such as debug read-outs).
    void SetHiddenNames(std::vector<std::string> names) { hiddenNames_ = std::move(names); }
    // Pictures are drawn at `scale` times the list's screen size (0 < scale <= 1, say for
    // thumbnails); 1 by default.
    void SetScale(double scale) { scale_ = scale; }

    // The picture of `list`, with the meshes `meshes` holds (take the list into it first). An
    // item whose mesh is unknown or whose matrix is not finite is skipped with one line; the
    // picture is still written. False, with one line and no file, for a list with a zero-size
    // screen or a file that cannot be written.
    bool WritePng(const orrin_render_list& list, const MeshStore& meshes,
                  const Background& background, const std::string& path);

private:
    struct Shape;
    void DrawBackground(cairo_t* cr, const orrin_render_list& list, const Background& background);
    void DrawCamera(cairo_t* cr, const orrin_render_list& list, const orrin_render_camera& camera,
                    const MeshStore& meshes);
    void DrawElement(cairo_t* cr, const orrin_render_list& list,
                     const orrin_render_element& element);
    void DrawShapes(cairo_t* cr, std::vector<Shape>& shapes, bool sortByDepth = true);

    bool Hidden(const char* name) const;

    SpriteBook sprites_;
    std::vector<std::string> hiddenNames_;
    double scale_ = 1.0;
    LogLine log_;
};

}  // namespace orrin::render
