#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {

// The enabled cameras of one player, in the order they were enabled, so finding the main camera
// does not walk the scenes.
struct CameraRegistry {
    // Plain pointers, so an entry has to be removed before its camera is gone.
    std::vector<Camera*> cameras;
};

bool IsFinite(float value) {
    return std::isfinite(value);
}

// Infinity fails as well as NaN, so a value that passes can be used as a divisor.
bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// The smallest depth we divide by when projecting, so a point in the camera's own plane lands
// far off the picture instead of producing infinities.
constexpr float kMinProjectedDepth = 1e-6f;

}  // namespace

Camera::~Camera() {
    if (registered_) {
        // Only reachable if the disable hook was bypassed; a dangling entry would be far worse.
        auto& cameras = player().Statics<CameraRegistry>().cameras;
        cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    }
}

void Camera::OnEnable() {
    player().Statics<CameraRegistry>().cameras.push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    auto& cameras = player().Statics<CameraRegistry>().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    registered_ = false;
}

Camera* Camera::main() {
    // Only the tag is tested here; that the list holds just enabled cameras rests on OnEnable and
    // OnDisable.
    for (Camera* camera : Player::Current().Statics<CameraRegistry>().cameras) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// --- lens ---------------------------------------------------------------------------------

float Camera::FocalLengthToFieldOfView(float focalLength, float sensorHeight) {
    if (!(IsPositive(focalLength) && IsPositive(sensorHeight))) {
        return 0.0f;
    }
    // Half the sensor over the focal length is the tangent of half the angle: 24 mm at 50 mm gives
    // 2·atan(0.24), about 27 degrees.
    const double radians = 2.0 * std::atan(static_cast<double>(sensorHeight) /
                                           (2.0 * static_cast<double>(focalLength)));
    return static_cast<float>(radians * 180.0 / 3.14159265358979323846);
}

float Camera::FieldOfViewToFocalLength(float fieldOfViewDegrees, float sensorHeight) {
    // At 180 degrees the half angle reaches 90, where the tangent has no finite value; NaN fails
    // the comparisons too.
    if (!(fieldOfViewDegrees > 0.0f && fieldOfViewDegrees < 180.0f && IsPositive(sensorHeight))) {
        return 0.0f;
    }
    const double halfAngle =
        static_cast<double>(fieldOfViewDegrees) * 0.5 * 3.14159265358979323846 / 180.0;
    return static_cast<float>(static_cast<double>(sensorHeight) / (2.0 * std::tan(halfAngle)));
}

float Camera::fieldOfView() const {
    if (followsImage_) {
        return imageLens().fieldOfView;
    }
    return physical_ ? FocalLengthToFieldOfView(focalLength_, sensorSize_.y) : fieldOfView_;
}

void Camera::SetFieldOfView(float degrees) {
    if (!IsFinite(degrees)) {
        player().LogError("Camera: the field of view must be a number.");
        return;
    }
    followsImage_ = false;
    fieldOfView_ = Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
    if (physical_) {
        focalLength_ = FieldOfViewToFocalLength(fieldOfView_, sensorSize_.y);
    }
}

float Camera::horizontalFieldOfView() const {
    if (physical_) {
        return FocalLengthToFieldOfView(focalLength_, sensorSize_.x);
    }
    if (followsImage_) {
        return 2.0f * std::atan(1.0f / lens().scaleX) * Mathf::kRad2Deg;
    }
    const float halfTan = std::tan(fieldOfView_ * Mathf::kDeg2Rad * 0.5f);
    return 2.0f * std::atan(aspect() * halfTan) * Mathf::kRad2Deg;
}

float Camera::aspect() const {
    if (explicitAspect_) {
        return aspect_;
    }
    const Rect pixels = pixelRect();
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float value) {
    if (!IsPositive(value)) {
        player().LogError("Camera: the aspect must be a positive number.");
        return;
    }
    aspect_ = value;
    explicitAspect_ = true;
}

void Camera::ResetAspect() {
    explicitAspect_ = false;
}

void Camera::SetNearClipPlane(float metres) {
    if (!IsPositive(metres) || !(metres < far_)) {
        player().LogError("Camera: the near clip plane must be positive and nearer than " +
                          std::to_string(far_) + ".");
        return;
    }
    near_ = metres;
}

// Each plane is checked against the other's current value, so moving both inwards needs the near
// one first: from 0.1 and 1000 to 0.01 and 0.05, a far plane of 0.05 would be refused while near
// is still 0.1.
void Camera::SetFarClipPlane(float metres) {
    if (!IsPositive(metres) || !(metres > near_)) {
        player().LogError("Camera: the far clip plane must be farther than " +
                          std::to_string(near_) + ".");
        return;
    }
    far_ = metres;
}

void Camera::SetUsePhysicalProperties(bool value) {
    if (value == physical_) {
        return;
    }
    if (followsImage_) {
        fieldOfView_ = fieldOfView();
        lensShift_ = lensShift();
        followsImage_ = false;
    }
    if (!value) {
        // Leaving the physical model keeps the picture: the angle the lens gave stays.
        fieldOfView_ = Mathf::Clamp(fieldOfView(), kMinFieldOfView, kMaxFieldOfView);
    }
    physical_ = value;
}

void Camera::SetFocalLength(float millimetres) {
    if (!IsPositive(millimetres)) {
        player().LogError("Camera: the focal length must be a positive number.");
        return;
    }
    focalLength_ = millimetres;
}

void Camera::SetSensorSize(Vec2 millimetres) {
    if (!IsPositive(millimetres.x) || !IsPositive(millimetres.y)) {
        player().LogError("Camera: the sensor size must be positive.");
        return;
    }
    sensorSize_ = millimetres;
}

void Camera::SetLensShift(Vec2 shift) {
    if (!IsFinite(shift.x) || !IsFinite(shift.y)) {
        player().LogError("Camera: the lens shift must be a number.");
        return;
    }
    if (followsImage_) {
        fieldOfView_ = fieldOfView();
        followsImage_ = false;
    }
    lensShift_ = shift;
}

bool Camera::SetFromIntrinsics(float fx, float fy, float cx, float cy, int32_t imageWidth,
                               int32_t imageHeight) {
    if (!IsPositive(fx) || !IsPositive(fy) || !IsFinite(cx) || !IsFinite(cy) || imageWidth <= 0 ||
        imageHeight <= 0) {
        player().LogError(
            "Camera: unusable intrinsics (focal lengths and image size must be "
            "positive).");
        return false;
    }
    image_ = {static_cast<float>(imageWidth), static_cast<float>(imageHeight), fx, fy, cx, cy};
    followsImage_ = true;
    return true;
}

Camera::ImageLens Camera::imageLens() const {
    const Rect viewport = pixelRect();
    const auto width = static_cast<double>(image_.width);
    const auto height = static_cast<double>(image_.height);
    const auto screenWidth = static_cast<double>(viewport.width);
    const auto screenHeight = static_cast<double>(viewport.height);
    // The image covers the viewport: the side that fits exactly keeps its whole extent, the
    // other overhangs and is cut. kx, ky are the image's overhang on each axis (1 on the side
    // that fits), which turns the image's own fractions into the viewport's.
    double visibleHeight = height;
    double kx = 1.0;
    double ky = 1.0;
    double scale = screenHeight > 0.0 ? screenHeight / height : 1.0;
    if (screenWidth > 0.0 && screenHeight > 0.0) {
        if (screenWidth * height <= screenHeight * width) {
            kx = (screenHeight * width) / (height * screenWidth);
        } else {
            scale = screenWidth / width;
            visibleHeight = screenHeight / scale;
            ky = (screenWidth * height) / (width * screenHeight);
        }
    }
    const double radians = 2.0 * std::atan(visibleHeight / (2.0 * static_cast<double>(image_.fy)));
    ImageLens result{};
    result.fieldOfView = Mathf::Clamp(static_cast<float>(radians * 180.0 / 3.14159265358979323846),
                                      kMinFieldOfView, kMaxFieldOfView);
    result.lensShift = {static_cast<float>((static_cast<double>(image_.cx) / width - 0.5) * kx),
                        static_cast<float>((0.5 - static_cast<double>(image_.cy) / height) * ky)};
    result.scale = static_cast<float>(scale);
    return result;
}

bool Camera::TryGetBackgroundRect(Rect& pixels) const {
    if (image_.height <= 0.0f) {
        return false;
    }
    const Rect viewport = pixelRect();
    const float scale = imageLens().scale;
    const float width = scale * image_.width;
    const float height = scale * image_.height;
    // The side that fits is given exactly; the other is centred on the viewport's centre.
    const bool fitsHeight = static_cast<double>(viewport.width) * image_.height <=
                            static_cast<double>(viewport.height) * image_.width;
    pixels.x = viewport.x + viewport.width * 0.5f - scale * (image_.width * 0.5f);
    pixels.width = width;
    if (fitsHeight) {
        pixels.y = viewport.y;
        pixels.height = viewport.height;
    } else {
        pixels.y = viewport.y + viewport.height * 0.5f - scale * (image_.height * 0.5f);
        pixels.height = height;
        pixels.x = viewport.x;
        pixels.width = viewport.width;
    }
    return true;
}

void Camera::CopyFrom(const Camera& other) {
    if (&other == this) {
        return;
    }
    fieldOfView_ = other.fieldOfView_;
    aspect_ = other.aspect_;
    explicitAspect_ = other.explicitAspect_;
    near_ = other.near_;
    far_ = other.far_;
    rect_ = other.rect_;
    physical_ = other.physical_;
    focalLength_ = other.focalLength_;
    sensorSize_ = other.sensorSize_;
    lensShift_ = other.lensShift_;
    cullingMask_ = other.cullingMask_;
    image_ = other.image_;
    followsImage_ = other.followsImage_;
    const Transform& source = other.transform();
    transform().SetPositionAndRotation(source.position(), source.rotation());
}

Camera::Lens Camera::lens() const {
    Lens result{};
    if (followsImage_) {
        const ImageLens image = imageLens();
        result.scaleY = 1.0f / std::tan(image.fieldOfView * Mathf::kDeg2Rad * 0.5f);
        // Pixels need not be square: the horizontal scale follows fx as the vertical follows fy.
        result.scaleX = result.scaleY / aspect() * (image_.fx / image_.fy);
        result.offsetX = 2.0f * image.lensShift.x;
        result.offsetY = 2.0f * image.lensShift.y;
        return result;
    }
    if (physical_) {
        result.scaleX = 2.0f * focalLength_ / sensorSize_.x;
        result.scaleY = 2.0f * focalLength_ / sensorSize_.y;
    } else {
        result.scaleY = 1.0f / std::tan(fieldOfView_ * Mathf::kDeg2Rad * 0.5f);
        result.scaleX = result.scaleY / aspect();
    }
    result.offsetX = 2.0f * lensShift_.x;
    result.offsetY = 2.0f * lensShift_.y;
    return result;
}

// --- viewport -----------------------------------------------------------------------------

void Camera::SetRect(Rect normalized) {
    if (!IsFinite(normalized.x) || !IsFinite(normalized.y) || !IsFinite(normalized.width) ||
        !IsFinite(normalized.height) || normalized.width < 0.0f || normalized.height < 0.0f) {
        player().LogError("Camera: a viewport needs finite values and a size of at least 0.");
        return;
    }
    rect_ = normalized;
}

Camera::Rect Camera::pixelRect() const {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

void Camera::SetPixelRect(Rect pixels) {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    if (!(width > 0.0f && height > 0.0f)) {
        player().LogError("Camera: a pixel viewport needs a screen with a size.");
        return;
    }
    // Stored as fractions of the present screen, so the rectangle scales with later size changes.
    // On a 1920 by 1080 screen, pixels (960, 0, 960, 1080) become (0.5, 0, 0.5, 1). SetRect makes
    // the remaining checks.
    SetRect({pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height});
}

int32_t Camera::pixelWidth() const {
    return static_cast<int32_t>(std::lround(pixelRect().width));
}

int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(std::lround(pixelRect().height));
}

// --- matrices -----------------------------------------------------------------------------

Matrix4x4 Camera::projectionMatrix() const {
    const Lens l = lens();
    Matrix4x4 result;
    result.at(0, 0) = l.scaleX;
    result.at(0, 2) = l.offsetX;  // times w = depth: the shift survives the divide unchanged
    result.at(1, 1) = l.scaleY;
    result.at(1, 2) = l.offsetY;
    // These two entries send depth near to -near and depth far to +far, which the divide by w =
    // depth turns into -1 and +1. The setters keep near below far, so the divisor is not zero.
    result.at(2, 2) = (far_ + near_) / (far_ - near_);
    result.at(2, 3) = 2.0f * far_ * near_ / (near_ - far_);
    result.at(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Quat inverse = Quat::Inverse(transform().rotation());
    Matrix4x4 result = inverse.ToMatrix();
    // Moving by -position and then rotating equals rotating first and adding the rotated offset,
    // so the translation must be turned by the inverse rotation as well.
    const Vec3 offset = inverse * -transform().position();
    result.m[12] = offset.x;
    result.m[13] = offset.y;
    result.m[14] = offset.z;
    return result;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale rather than the object's own keeps this the inverse of worldToCameraMatrix().
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vec3::one());
}

// --- conversions --------------------------------------------------------------------------

Vec3 Camera::ScreenToViewportPoint(Vec3 screenPixel) const {
    const Rect pixels = pixelRect();
    // An empty viewport has no inside to measure; its centre keeps callers' rays meaningful.
    const float x = pixels.width > 0.0f ? (screenPixel.x - pixels.x) / pixels.width : 0.5f;
    const float y = pixels.height > 0.0f ? (screenPixel.y - pixels.y) / pixels.height : 0.5f;
    return {x, y, screenPixel.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Ray Camera::ScreenPointToRay(Vec3 screenPixel) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPixel));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Lens l = lens();
    // Solves the Lens equations for x and y at z = 1. Multiplied by near_, the same vector lies on
    // the near plane, so away from the axis the ray starts farther than near_ from the camera.
    const Vec3 throughUnitDepth{(2.0f * viewport.x - 1.0f - l.offsetX) / l.scaleX,
                                (2.0f * viewport.y - 1.0f - l.offsetY) / l.scaleY, 1.0f};
    const Quat rotation = transform().rotation();
    const Vec3 origin = transform().position() + rotation * (throughUnitDepth * near_);
    return Ray(origin, rotation * throughUnitDepth);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = Quat::Inverse(transform().rotation()) * (world - transform().position());
    float w = local.z;
    if (std::fabs(w) < kMinProjectedDepth) {
        // Keeps the sign, so a point just behind the plane still projects as one behind it.
        w = std::copysign(kMinProjectedDepth, w);
    }
    const Lens l = lens();
    const float ndcX = l.scaleX * local.x / w + l.offsetX;
    const float ndcY = l.scaleY * local.y / w + l.offsetY;
    // The true depth is returned, not the adjusted divisor. Behind the camera the negative divisor
    // mirrors x and y about the optical axis, so a point can fall within 0 to 1 and still be out
    // of view; check z first.
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Lens l = lens();
    const float depth = viewport.z;
    // Undoes WorldToViewportPoint, with the offset at unit depth growing in proportion to the
    // depth. At depth 0 every viewport point gives the camera's position.
    const Vec3 local{(2.0f * viewport.x - 1.0f - l.offsetX) / l.scaleX * depth,
                     (2.0f * viewport.y - 1.0f - l.offsetY) / l.scaleY * depth, depth};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPixel) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPixel));
}

}  // namespace orrin::platform
