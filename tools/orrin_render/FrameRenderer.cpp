#include "orrin_render/FrameRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace orrin::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFont = "DejaVu Sans";

struct Vec4 {
    double x, y, z, w;
};

Vec4 Multiply(const float m[16], double x, double y, double z, double w = 1.0) {
    return {m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
            m[2] * x + m[6] * y + m[10] * z + m[14] * w,
            m[3] * x + m[7] * y + m[11] * z + m[15] * w};
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// The part of a camera-space polygon (closed) or segment (open, two points) in front of the near
// plane.
std::vector<Vec4> ClipToNear(const std::vector<Vec4>& points, double near, bool closed) {
    auto inside = [near](const Vec4& p) { return p.z >= near; };
    auto cut = [near](const Vec4& a, const Vec4& b) {
        const double t = (near - a.z) / (b.z - a.z);
        return Vec4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, near, 1.0};
    };
    std::vector<Vec4> out;
    if (!closed) {
        if (points.size() != 2 || (!inside(points[0]) && !inside(points[1]))) {
            return out;
        }
        out.push_back(inside(points[0]) ? points[0] : cut(points[0], points[1]));
        out.push_back(inside(points[1]) ? points[1] : cut(points[0], points[1]));
        return out;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec4& a = points[i];
        const Vec4& b = points[(i + 1) % points.size()];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            out.push_back(cut(a, b));
        }
    }
    return out;
}

void SetColor(cairo_t* cr, const float color[4], double alpha = 1.0) {
    cairo_set_source_rgba(cr, color[0], color[1], color[2], color[3] * alpha);
}

}  // namespace

// One thing to paint in the 3D part, in screen pixels (cairo's, y down), with its depth.
struct FrameRenderer::Shape {
    enum class Kind { Fill, Stroke, Dot, Label } kind = Kind::Fill;
    std::vector<std::pair<double, double>> points;
    double depth = 0.0;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    double width = 1.0;
    const char* text = nullptr;
};

namespace {

double MeanDepth(const std::vector<Vec4>& points) {
    double sum = 0.0;
    for (const Vec4& p : points) {
        sum += p.z;
    }
    return points.empty() ? 0.0 : sum / static_cast<double>(points.size());
}

// Projects camera-space points through the camera into cairo's pixels.
struct Projector {
    const orrin_render_camera& camera;
    double screenHeight;

    std::pair<double, double> ToPixels(const Vec4& cameraPoint) const {
        const Vec4 clip = Multiply(camera.projection, cameraPoint.x, cameraPoint.y, cameraPoint.z);
        const double x = clip.x / clip.w;
        const double y = clip.y / clip.w;
        const double px = camera.viewport[0] + (x + 1.0) * 0.5 * camera.viewport[2];
        const double py = camera.viewport[1] + (y + 1.0) * 0.5 * camera.viewport[3];
        return {px, screenHeight - py};
    }
    // Pixels per metre at that depth.
    double Scale(double depth) const {
        return camera.projection[5] * 0.5 * camera.viewport[3] / std::max(depth, 1e-6);
    }
    Vec4 ToCamera(const float* world) const {
        return Multiply(camera.view, world[0], world[1], world[2]);
    }
    // The part of a camera-space polygon in front of the near plane, in pixels, and its mean
    // depth; false when less than a triangle of it is left.
    bool Fill(const std::vector<Vec4>& polygon, std::vector<std::pair<double, double>>& pixels,
              double& depth) const {
        const std::vector<Vec4> seen = ClipToNear(polygon, camera.near_plane, true);
        if (seen.size() < 3) {
            return false;
        }
        depth = MeanDepth(seen);
        for (const Vec4& p : seen) {
            pixels.push_back(ToPixels(p));
        }
        return true;
    }
};

}  // namespace

FrameRenderer::FrameRenderer(std::string spritesDir, LogLine log)
    : sprites_(std::move(spritesDir)), log_(std::move(log)) {
    if (!log_) {
        log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
}

bool FrameRenderer::WritePng(const orrin_render_list& list, const MeshStore& meshes,
                             const Background& background, const std::string& path) {
    if (list.screen_width <= 0 || list.screen_height <= 0) {
        log_("orrin-render: the list's screen is " + std::to_string(list.screen_width) + "x" +
             std::to_string(list.screen_height) + "; no picture written.");
        return false;
    }
    const int width = std::max(1, static_cast<int>(std::lround(list.screen_width * scale_)));
    const int height = std::max(1, static_cast<int>(std::lround(list.screen_height * scale_)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Everything below is drawn in the list's screen pixels.
    cairo_scale(cr, static_cast<double>(width) / list.screen_width,
                static_cast<double>(height) / list.screen_height);
    DrawBackground(cr, list, background);
    for (int32_t i = 0; i < list.camera_count; ++i) {
        DrawCamera(cr, list, list.cameras[i], meshes);
    }
    for (int32_t i = 0; i < list.element_count; ++i) {
        DrawElement(cr, list, list.elements[i]);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        log_("orrin-render: cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

void FrameRenderer::DrawBackground(cairo_t* cr, const orrin_render_list& list,
                                   const Background& background) {
    cairo_set_source_rgba(cr, background.color[0], background.color[1], background.color[2],
                          background.color[3]);
    cairo_paint(cr);
    const orrin_render_camera* camera = nullptr;
    for (int32_t i = 0; i < list.camera_count && camera == nullptr; ++i) {
        if (list.cameras[i].has_background) {
            camera = &list.cameras[i];
        }
    }
    if (camera == nullptr || background.polygons.empty()) {
        return;
    }
    const Projector projector{*camera, static_cast<double>(list.screen_height)};
    std::vector<Shape> shapes;
    for (const WorldPolygon& polygon : background.polygons) {
        std::vector<Vec4> points;
        for (const auto& point : polygon.points) {
            points.push_back(projector.ToCamera(point.data()));
        }
        Shape shape;
        if (!projector.Fill(points, shape.points, shape.depth)) {
            continue;
        }
        std::copy(polygon.color.begin(), polygon.color.end(), shape.color);
        shapes.push_back(std::move(shape));
    }
    // The camera image shows only what is inside the viewport.
    cairo_save(cr);
    cairo_rectangle(cr, camera->viewport[0],
                    list.screen_height - camera->viewport[1] - camera->viewport[3],
                    camera->viewport[2], camera->viewport[3]);
    cairo_clip(cr);
    DrawShapes(cr, shapes, !background.inOrder);
    cairo_restore(cr);
}

void FrameRenderer::DrawCamera(cairo_t* cr, const orrin_render_list& list,
                               const orrin_render_camera& camera, const MeshStore& meshes) {
    const Projector projector{camera, static_cast<double>(list.screen_height)};
    std::vector<Shape> shapes;
    for (int32_t i = camera.item_first; i < camera.item_first + camera.item_count; ++i) {
        const orrin_render_item& item = list.items[i];
        const MeshStore::Mesh* mesh = meshes.Find(item.mesh_id);
        if (mesh == nullptr) {
            log_("orrin-render: item " + std::to_string(i) + " draws mesh " +
                 std::to_string(item.mesh_id) + ", which was never sent; skipped.");
            continue;
        }
        if (!Finite(item.world, 16)) {
            log_("orrin-render: item " + std::to_string(i) +
                 " has a matrix that is not finite; "
                 "skipped.");
            continue;
        }
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            std::vector<Vec4> corners;
            for (size_t k = 0; k < 3; ++k) {
                const float* local =
                    &mesh->positions[3 * static_cast<size_t>(mesh->indices[t + k])];
                const Vec4 world = Multiply(item.world, local[0], local[1], local[2]);
                corners.push_back(Multiply(camera.view, world.x, world.y, world.z));
            }
            Shape shape;
            if (!projector.Fill(corners, shape.points, shape.depth)) {
                continue;
            }
            std::copy(item.material.color, item.material.color + 4, shape.color);
            shapes.push_back(std::move(shape));
        }
    }
    for (int32_t i = camera.line_first; i < camera.line_first + camera.line_count; ++i) {
        const orrin_render_line& line = list.lines[i];
        if (!Finite(line.points, 3 * line.point_count)) {
            log_("orrin-render: line " + std::to_string(i) +
                 " has points that are not finite; "
                 "skipped.");
            continue;
        }
        const int32_t segments = line.loop ? line.point_count : line.point_count - 1;
        for (int32_t s = 0; s < segments; ++s) {
            const float* a = line.points + 3 * s;
            const float* b = line.points + 3 * ((s + 1) % line.point_count);
            const std::vector<Vec4> seen = ClipToNear(
                {projector.ToCamera(a), projector.ToCamera(b)}, camera.near_plane, false);
            if (seen.size() < 2) {
                continue;
            }
            Shape shape;
            shape.kind = Shape::Kind::Stroke;
            shape.depth = MeanDepth(seen);
            shape.points = {projector.ToPixels(seen.front()), projector.ToPixels(seen.back())};
            const double t = segments > 0 ? (s + 0.5) / segments : 0.0;
            const double width = line.start_width + (line.end_width - line.start_width) * t;
            shape.width = std::max(1.0, width * projector.Scale(shape.depth));
            for (int c = 0; c < 4; ++c) {
                shape.color[c] = static_cast<float>(line.start_color[c] +
                                                    (line.end_color[c] - line.start_color[c]) * t);
            }
            shapes.push_back(std::move(shape));
        }
    }
    for (int32_t i = camera.particles_first; i < camera.particles_first + camera.particles_count;
         ++i) {
        const orrin_render_particles& burst = list.particles[i];
        for (int32_t p = 0; p < burst.point_count; ++p) {
            const Vec4 point = projector.ToCamera(burst.points + 3 * p);
            if (!(point.z >= camera.near_plane)) {
                continue;
            }
            Shape shape;
            shape.kind = Shape::Kind::Dot;
            shape.depth = point.z;
            shape.points = {projector.ToPixels(point)};
            shape.width = std::max(1.0, burst.size * projector.Scale(point.z));
            std::copy(burst.color, burst.color + 4, shape.color);
            shapes.push_back(std::move(shape));
        }
    }
    for (int32_t i = camera.label_first; i < camera.label_first + camera.label_count; ++i) {
        const orrin_render_label& label = list.labels[i];
        const Vec4 point = projector.ToCamera(label.position);
        if (!(point.z >= camera.near_plane) || label.text == nullptr || Hidden(label.name)) {
            continue;
        }
        Shape shape;
        shape.kind = Shape::Kind::Label;
        shape.depth = point.z;
        shape.points = {projector.ToPixels(point)};
        shape.width = label.font_size;
        shape.text = label.text;
        std::copy(label.color, label.color + 4, shape.color);
        shapes.push_back(std::move(shape));
    }
    cairo_save(cr);
    cairo_rectangle(cr, camera.viewport[0],
                    list.screen_height - camera.viewport[1] - camera.viewport[3],
                    camera.viewport[2], camera.viewport[3]);
    cairo_clip(cr);
    DrawShapes(cr, shapes);
    cairo_restore(cr);
}

void FrameRenderer::DrawShapes(cairo_t* cr, std::vector<Shape>& shapes, bool sortByDepth) {
    if (sortByDepth) {
        std::stable_sort(shapes.begin(), shapes.end(),
                         [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
    }
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (const Shape& shape : shapes) {
        SetColor(cr, shape.color);
        switch (shape.kind) {
            case Shape::Kind::Fill:
                cairo_move_to(cr, shape.points[0].first, shape.points[0].second);
                for (size_t i = 1; i < shape.points.size(); ++i) {
                    cairo_line_to(cr, shape.points[i].first, shape.points[i].second);
                }
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            case Shape::Kind::Stroke:
                cairo_set_line_width(cr, shape.width);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, shape.points[0].first, shape.points[0].second);
                cairo_line_to(cr, shape.points[1].first, shape.points[1].second);
                cairo_stroke(cr);
                break;
            case Shape::Kind::Dot:
                cairo_arc(cr, shape.points[0].first, shape.points[0].second, shape.width * 0.5, 0.0,
                          2.0 * kPi);
                cairo_fill(cr);
                break;
            case Shape::Kind::Label: {
                cairo_set_font_size(cr, shape.width);
                cairo_text_extents_t extents;
                cairo_text_extents(cr, shape.text, &extents);
                cairo_move_to(cr, shape.points[0].first - extents.width * 0.5 - extents.x_bearing,
                              shape.points[0].second + extents.height * 0.5);
                cairo_show_text(cr, shape.text);
                break;
            }
        }
    }
}

namespace {

// Breaks `text` into lines no wider than `width` at spaces (a word longer than the width stands
// alone on its line).
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double width, bool wraps) {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    auto fits = [&](const std::string& candidate) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, candidate.c_str(), &extents);
        return extents.x_advance <= width;
    };
    auto flushWord = [&] {
        if (word.empty()) {
            return;
        }
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!wraps || line.empty() || fits(joined)) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flushWord();
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void PlaceholderBox(cairo_t* cr, double w, double h, const float color[4], double alpha,
                    const char* name) {
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    cairo_set_source_rgba(cr, color[0], color[1], color[2], 0.25 * color[3] * alpha);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, color[0], color[1], color[2], color[3] * alpha);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    if (name != nullptr) {
        cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, std::clamp(h / 6.0, 8.0, 18.0));
        cairo_text_extents_t extents;
        cairo_text_extents(cr, name, &extents);
        cairo_move_to(cr, (w - extents.width) * 0.5 - extents.x_bearing,
                      (h + extents.height) * 0.5);
        cairo_show_text(cr, name);
    }
}

// The part of the element's box a fill amount below 1 keeps.
void ClipToFill(cairo_t* cr, double w, double h, double amount, int32_t method) {
    if (amount >= 1.0) {
        return;
    }
    switch (method) {
        case ORRIN_FILL_HORIZONTAL:
            cairo_rectangle(cr, 0.0, 0.0, w * amount, h);
            break;
        case ORRIN_FILL_VERTICAL:
            cairo_rectangle(cr, 0.0, h * (1.0 - amount), w, h * amount);
            break;
        default: {
            // Clockwise from the top; cairo's angles turn clockwise on its y-down picture.
            const double start = -kPi / 2.0;
            const double radius = std::hypot(w, h);
            cairo_move_to(cr, w * 0.5, h * 0.5);
            cairo_arc(cr, w * 0.5, h * 0.5, radius, start, start + 2.0 * kPi * amount);
            cairo_close_path(cr);
            break;
        }
    }
    cairo_clip(cr);
}

}  // namespace

bool FrameRenderer::Hidden(const char* name) const {
    return name != nullptr &&
           std::find(hiddenNames_.begin(), hiddenNames_.end(), name) != hiddenNames_.end();
}

void FrameRenderer::DrawElement(cairo_t* cr, const orrin_render_list& list,
                                const orrin_render_element& element) {
    if (Hidden(element.name)) {
        return;
    }
    if (!Finite(element.rect, 4) || !Finite(element.pivot, 2) || !std::isfinite(element.rotation)) {
        log_(std::string("orrin-render: element ") + (element.name ? element.name : "?") +
             " has a rectangle that is not finite; skipped.");
        return;
    }
    const double h = element.rect[3];
    const double w = element.rect[2];
    const double screenHeight = list.screen_height;
    cairo_save(cr);
    // Turn round the pivot (counter-clockwise on the screen is clockwise-negative in cairo), then
    // work in the box's own frame with (0, 0) at its top-left corner.
    cairo_translate(cr, element.pivot[0], screenHeight - element.pivot[1]);
    cairo_rotate(cr, -element.rotation * kPi / 180.0);
    cairo_translate(cr, element.rect[0] - element.pivot[0],
                    (screenHeight - element.rect[1] - h) - (screenHeight - element.pivot[1]));

    if (element.has_image) {
        cairo_save(cr);
        ClipToFill(cr, w, h, element.fill_amount, element.fill_method);
        cairo_surface_t* sprite =
            element.sprite != nullptr ? sprites_.Find(element.sprite) : nullptr;
        if (sprite != nullptr) {
            const double sw = cairo_image_surface_get_width(sprite);
            const double sh = cairo_image_surface_get_height(sprite);
            cairo_scale(cr, w / sw, h / sh);
            cairo_set_source_surface(cr, sprite, 0.0, 0.0);
            cairo_paint_with_alpha(cr, element.alpha * element.color[3]);
        } else if (element.sprite == nullptr && element.texture_id == 0) {
            cairo_rectangle(cr, 0.0, 0.0, w, h);
            SetColor(cr, element.color, element.alpha);
            cairo_fill(cr);
        } else {
            PlaceholderBox(cr, w, h, element.color, element.alpha,
                           element.sprite != nullptr ? element.sprite : "texture");
        }
        cairo_restore(cr);
    }
    if (element.text != nullptr && element.font_size > 0.0f) {
        cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, element.font_size);
        SetColor(cr, element.text_color, element.alpha);
        const std::vector<std::string> lines =
            WrapLines(cr, element.text, w, element.text_wraps != 0);
        const double lineHeight = element.font_size * 1.2;
        double y = (h - lineHeight * static_cast<double>(lines.size())) * 0.5 + element.font_size;
        for (const std::string& line : lines) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, line.c_str(), &extents);
            double x = 0.0;
            if (element.text_alignment == ORRIN_TEXT_CENTER) {
                x = (w - extents.x_advance) * 0.5;
            } else if (element.text_alignment == ORRIN_TEXT_RIGHT) {
                x = w - extents.x_advance;
            }
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, line.c_str());
            y += lineHeight;
        }
    }
    cairo_restore(cr);
    if (element.line_points != nullptr && element.line_point_count >= 2) {
        cairo_save(cr);
        SetColor(cr, element.line_color, element.alpha);
        cairo_set_line_width(cr, element.line_width);
        cairo_move_to(cr, element.line_points[0], screenHeight - element.line_points[1]);
        for (int32_t i = 1; i < element.line_point_count; ++i) {
            cairo_line_to(cr, element.line_points[2 * i],
                          screenHeight - element.line_points[2 * i + 1]);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace orrin::render
