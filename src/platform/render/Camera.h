#pragma once

#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

// A perspective camera on a scene object. The object's world position and rotation are the
// camera pose (its scale is ignored): the camera looks along the object's +z with +y up, in our
// left-handed world.
//
// Three coordinate systems meet here:
//   screen    pixels of the whole display, (0, 0) at the lower-left corner of the screen, +y up.
//             A screen point is used exactly as given, with no half-pixel offset: (0, 0) is the
//             corner itself and (width / 2, height / 2) the middle of an even-sized screen.
//   viewport  the camera's own picture, (0, 0) lower-left and (1, 1) upper-right of its pixel
//             rectangle, whatever part of the screen that rectangle covers.
//   world     metres.
// In the points the conversions take and return, z is the depth along the camera's forward axis
// (camera-space z, not the straight-line distance), so points behind the camera have negative z.
//
// Lens. Without the physical model, the vertical field of view and the aspect (width over
// height) define the picture. With usePhysicalProperties, the focal length and the sensor size
// (millimetres) do: vertical field of view 2·atan(sensor height / (2·focal length)) and horizontal
// 2·atan(sensor width / (2·focal length)); the sensor is stretched over the viewport, so the
// aspect setting plays no part then. In both models a lens shift moves the optical axis off the
// picture's centre (see lensShift).
class Camera : public Component {
    ORRIN_COMPONENT_TYPE(Camera)

public:
    // A rectangle with its origin at the lower-left corner.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kMinFieldOfView = 0.00001f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kDefaultFocalLength = 50.0f;             // mm
    static constexpr Vec2 kDefaultSensorSize = Vec2{36.0f, 24.0f};  // mm, full frame

    Camera() = default;
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in the order the cameras
    // were enabled; nullptr when there is none.
    static Camera* main();

    // --- lens -----------------------------------------------------------------------------
    // Vertical, in degrees. Setting clamps to [kMinFieldOfView, kMaxFieldOfView]; with the
    // physical model the focal length is changed to match (the sensor stays).
    float fieldOfView() const;
    void SetFieldOfView(float degrees);
    // The horizontal angle the picture spans, in degrees.
    float horizontalFieldOfView() const;

    // Width over height. Follows the pixel rectangle (1 for an empty one) until set; ResetAspect
    // returns to following it.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect();
    bool hasExplicitAspect() const { return explicitAspect_; }

    // Both positive with near < far; a value that breaks that is refused with an error line, so
    // when moving both planes outwards set the far one first.
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float metres);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float metres);

    bool usePhysicalProperties() const { return physical_; }
    void SetUsePhysicalProperties(bool value);
    // Millimetres, positive. Kept while the physical model is off, and used once it is on.
    float focalLength() const { return focalLength_; }
    void SetFocalLength(float millimetres);
    Vec2 sensorSize() const { return sensorSize_; }
    void SetSensorSize(Vec2 millimetres);

    // Where the optical axis crosses the picture, as an offset from its centre in fractions of
    // the viewport: the forward axis projects to viewport point (0.5 + shift.x, 0.5 + shift.y).
    // (0, 0) is a centred lens; the projection becomes off-centre otherwise.
    Vec2 lensShift() const { return followsImage_ ? imageLens().lensShift : lensShift_; }
    void SetLensShift(Vec2 shift);

    // Makes the camera see what a camera image shows once it fills the viewport: the image of
    // the intrinsics (imageWidth x imageHeight pixels, focal lengths fx, fy, principal point
    // (cx, cy) from its top-left) is scaled by s = max(W / imageWidth, H / imageHeight) about
    // its centre and cropped to the W x H viewport, so image pixel (u, v) lands on viewport
    // pixel x = W/2 + (u − imageWidth/2)·s, y from the top = H/2 + (v − imageHeight/2)·s. The
    // vertical field of view is then 2·atan((H / s) / (2·fy)), the optical axis crosses the
    // viewport where the principal point lands, and a camera-space point p shows where the
    // image has it: u = cx + fx·p.x / p.z, v = cy − fy·p.y / p.z. The camera follows the
    // viewport from then on (a new screen size needs no new intrinsics), until the field of
    // view, the lens shift or the physical model is set by hand. Refuses (error line, nothing
    // changed) non-positive or non-finite values.
    bool SetFromIntrinsics(float fx, float fy, float cx, float cy, int32_t imageWidth,
                           int32_t imageHeight);
    // True while the lens follows the last intrinsics (see SetFromIntrinsics).
    bool followsIntrinsics() const { return followsImage_; }

    // 2·atan(sensorHeight / (2·focalLength)) in degrees; 0 unless both are positive.
    static float FocalLengthToFieldOfView(float focalLength, float sensorHeight);
    // The focal length giving that vertical field of view on that sensor; 0 unless the angle is
    // in (0, 180) and the sensor positive.
    static float FieldOfViewToFocalLength(float fieldOfViewDegrees, float sensorHeight);

    // Makes this camera a copy of other: every lens and viewport setting, and the world pose of
    // its object, so rays cast through the copy later match the moment it was taken.
    void CopyFrom(const Camera& other);

    // The layers this camera draws, one bit per layer number; every layer by default.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask_ >> static_cast<unsigned>(layer) & 1u) != 0;
    }

    // Where the camera image of the last intrinsics lands on the screen, in pixels (origin
    // lower-left): scaled by s = max(W / imageWidth, H / imageHeight) about the viewport's
    // centre, so it covers the viewport and is cut on the sides that overhang. False before any
    // intrinsics.
    bool TryGetBackgroundRect(Rect& pixels) const;

    // --- viewport -------------------------------------------------------------------------
    // The part of the screen the camera draws to, in fractions of the screen; (0, 0, 1, 1), the
    // whole screen, by default. It may reach past the screen (the picture is then cut) and
    // follows the screen when the screen changes size.
    Rect rect() const { return rect_; }
    void SetRect(Rect normalized);
    // The same rectangle in screen pixels. Setting it needs a screen with a size.
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    // --- matrices -------------------------------------------------------------------------
    // Camera space to clip space, for camera space with +z forward (see Matrix4x4::Perspective):
    // after the divide by w = depth, the visible frustum is x, y, z in [-1, 1]. A lens shift
    // makes it off-centre.
    Matrix4x4 projectionMatrix() const;
    // World to camera space: the inverse of the camera's pose, without scale. Camera space is the
    // camera's own left-handed frame, +z forward.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // --- conversions ----------------------------------------------------------------------
    // Rays start on the near plane and go through the given point; their z is ignored. The
    // centre of the viewport gives the camera's forward. An empty viewport treats every point
    // as its centre.
    Ray ScreenPointToRay(Vec3 screenPixel) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // A point in the camera's own plane (depth 0) has no projection; it reads as far off the
    // picture (finite values) rather than as non-numbers.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z is the depth along the forward axis.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPixel) const;

    Vec3 ScreenToViewportPoint(Vec3 screenPixel) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // ndc.x = scaleX · x / z + offsetX, ndc.y = scaleY · y / z + offsetY for a camera-space
    // point: everything the conversions need from the lens.
    struct Lens {
        float scaleX;
        float scaleY;
        float offsetX;
        float offsetY;
    };
    Lens lens() const;
    bool registered_ = false;

    float fieldOfView_ = kDefaultFieldOfView;
    float aspect_ = 1.0f;
    bool explicitAspect_ = false;
    float near_ = 0.1f;
    float far_ = 1000.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    bool physical_ = false;
    float focalLength_ = kDefaultFocalLength;
    Vec2 sensorSize_ = kDefaultSensorSize;
    Vec2 lensShift_ = Vec2::zero();
    uint32_t cullingMask_ = 0xffffffffu;
    // The camera image the intrinsics came with: its size, focal lengths and principal point,
    // in its pixels.
    struct ImageFrame {
        float width = 0.0f;
        float height = 0.0f;
        float fx = 0.0f;
        float fy = 0.0f;
        float cx = 0.0f;
        float cy = 0.0f;
    };
    // The lens that shows the image as it fills the current viewport.
    struct ImageLens {
        float fieldOfView;  // degrees, vertical
        Vec2 lensShift;
        float scale;  // viewport pixels per image pixel
    };
    ImageLens imageLens() const;
    ImageFrame image_;
    bool followsImage_ = false;
};

}  // namespace orrin::platform
