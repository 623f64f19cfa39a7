// Photos of the doors-and-windows step through the C interface: the button, the CPU image asked
// for, the upright JPEG in the cache directory, its number, the flash, the busy rules, and the
// photo annotation with the pose fed with the picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureDataContainer.h"
#include "capture/CaptureProcessManager.h"
#include "capture/PhotoAnnotation.h"
#include "imaging/TakePhotoCapturer.h"
#include "orrin/orrin.h"
#include "platform/image/ImageDecode.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/storage/FileFaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "scenes/SceneCatalog.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"
#include "ui/Flash.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TempDir;
using testing::TestHost;

constexpr float kPhotoFloorY = CaptureDriver::kFloorY;

// The camera picture: four solid quarters, so a decoded JPEG shows where each corner went
// despite the compression. Row 0 is the top row, as the host sends it.
enum PhotoQuarter { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
constexpr std::array<std::array<uint8_t, 3>, 4> kPhotoQuarterColours{
    {{230, 20, 20}, {20, 230, 20}, {20, 20, 230}, {230, 230, 230}}};

struct PhotoPicture {
    int32_t width = 0;
    int32_t height = 0;
    bool nv21 = false;
    std::vector<uint8_t> rgba;
    // As an Android camera hands it out: BT.601 limited range, V before U for each 2 x 2 block.
    std::vector<uint8_t> luma;
    std::vector<uint8_t> chroma;

    PhotoPicture(int32_t w, int32_t h, bool asNv21 = false)
        : width(w),
          height(h),
          nv21(asNv21),
          rgba(static_cast<size_t>(w * h * 4)),
          luma(static_cast<size_t>(w * h)),
          chroma(static_cast<size_t>(w * h / 2)) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const auto& colour = kPhotoQuarterColours[static_cast<size_t>(Quarter(x, y))];
                uint8_t* pixel = &rgba[static_cast<size_t>((y * w + x) * 4)];
                for (size_t c = 0; c < 3; ++c) {
                    pixel[c] = colour[c];
                }
                pixel[3] = 255;
                const double r = colour[0];
                const double g = colour[1];
                const double b = colour[2];
                luma[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(
                    std::lround(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0));
                if (x % 2 == 0 && y % 2 == 0) {
                    uint8_t* vu = &chroma[static_cast<size_t>((y / 2) * w + x)];
                    vu[0] = static_cast<uint8_t>(
                        std::lround(128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0));
                    vu[1] = static_cast<uint8_t>(
                        std::lround(128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0));
                }
            }
        }
    }
    int Quarter(int32_t x, int32_t y) const {
        return (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
    }
    orrin_image Image() const {
        if (nv21) {
            return {ORRIN_PIXEL_FORMAT_NV21,
                    width,
                    height,
                    {luma.data(), chroma.data()},
                    {width, width}};
        }
        return {ORRIN_PIXEL_FORMAT_RGBA32, width, height, {rgba.data(), nullptr}, {width * 4, 0}};
    }
};

std::vector<uint8_t> ReadPhotoFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The quarter of the camera picture a decoded pixel shows, or -1 for none near enough.
int QuarterAt(const testing::DecodedImage& image, int x, int y) {
    for (size_t q = 0; q < kPhotoQuarterColours.size(); ++q) {
        bool near = true;
        for (int c = 0; c < 3; ++c) {
            near = near && std::abs(image.Sample(x, y, c) -
                                    kPhotoQuarterColours[q][static_cast<size_t>(c)]) <= 40;
        }
        if (near) {
            return static_cast<int>(q);
        }
    }
    return -1;
}

std::vector<PhotoAnnotation> PhotosNow() {
    const CaptureDataContainer* container = CaptureDataContainer::Instance();
    return container != nullptr ? *container->ListPhotoAnnotations : std::vector<PhotoAnnotation>{};
}

// A module in the doors-and-windows step of a closed 2 m square room, held in `orientation`,
// with the photo button showing. Each DeviceFrame is one frame of a device loop: it asks what
// the module wants, feeds the camera pose and the frame (with the picture only when asked),
// then runs the frame.
class PhotoSession {
public:
    explicit PhotoSession(int32_t orientation = ORRIN_ORIENTATION_LANDSCAPE_LEFT,
                          std::function<void(orrin_options&)> extra = {})
        : configPath(WriteConfig(dir)), cacheDir(cache.str()), host([&](orrin_options& options) {
              options.config_path = configPath.c_str();
              options.cache_dir = cacheDir.c_str();
              options.deterministic_file_work = 1;
              if (extra) {
                  extra(options);
              }
          }) {
        const bool landscape = orientation == ORRIN_ORIENTATION_LANDSCAPE_LEFT ||
                               orientation == ORRIN_ORIENTATION_LANDSCAPE_RIGHT;
        EXPECT_EQ(orrin_screen(host.module(), landscape ? 1920 : 1080, landscape ? 1080 : 1920,
                               orientation),
                  ORRIN_OK);
        capture.OpenArCapture();
        capture.AddFloor();
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
            EXPECT_TRUE(capture.AddCornerAt(x, z));
        }
        capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
        capture.Frames(1);
        EXPECT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
        capture.SetCamera({2.0f, kPhotoFloorY + 2.5f, 2.0f}, Quat::identity());
        capture.Frames(1);
        EXPECT_EQ(orrin_press(host.module(), "SetHeightButton"), ORRIN_OK);
        capture.Frames(1);
        EXPECT_EQ(capture.Capture().state, "Windoors");
        EXPECT_EQ(orrin_press(host.module(), "WindoorsFirstUseCloseButton"), ORRIN_OK);
        // The controls fade in.
        for (int i = 0; i < 30; ++i) {
            DeviceFrame();
        }
        host.ClearRecords();
    }

    static std::string WriteConfig(const TempDir& where) {
        const std::string path = where.str() + "/photo_config.json";
        std::ofstream(path) << R"({"IsWindoorsEnabled":true,"IsUsingNativeAnimations":false})";
        return path;
    }

    bool WantsImage() { return (orrin_ar_wanted(host.module()) & ORRIN_WANT_CPU_IMAGE) != 0; }
    void DeviceFrame(float delta = 1.0f / 60.0f) {
        const orrin_pose pose{
            {cameraPosition.x, cameraPosition.y, cameraPosition.z},
            {cameraRotation.x, cameraRotation.y, cameraRotation.z, cameraRotation.w}};
        const bool withImage = WantsImage() && sendsImages;
        EXPECT_EQ(orrin_ar_camera(host.module(), &pose), ORRIN_OK);
        const orrin_image image = picture.Image();
        const orrin_camera_frame frame{0, 0.0f, withImage ? &image : nullptr};
        EXPECT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
        host.Frames(1, delta);
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            DeviceFrame();
        }
    }
    int32_t Press() { return orrin_press(host.module(), "TakePhotoButton"); }
    std::vector<PhotoAnnotation> Photos() {
        return capture.Inside([] { return PhotosNow(); });
    }
    std::filesystem::path PhotoPath(int n) const {
        return std::filesystem::path(cacheDir) / "capture" /
               ("photo_capture_" + std::to_string(n) + ".jpg");
    }
    size_t Count(const std::string& line) const {
        size_t count = 0;
        for (const std::string& error : host.Errors()) {
            count += error.find(line) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    TempDir dir;
    TempDir cache;
    std::string configPath;
    std::string cacheDir;
    TestHost host;
    CaptureDriver capture{host};
    PhotoPicture picture{64, 48};
    Vec3 cameraPosition{2.0f, kPhotoFloorY + 1.5f, 2.0f};
    Quat cameraRotation = Quat::identity();
    bool sendsImages = true;
};

TEST(TakePhotoCapturerTest, APhotoIsTheNextFramesPictureWithThePoseFedWithIt) {
    PhotoSession session;
    EXPECT_FALSE(session.WantsImage());
    ASSERT_EQ(session.Press(), ORRIN_OK);
    // Asked for with the next frame only, and taken with the pose fed with it.
    EXPECT_TRUE(session.WantsImage());
    const Vec3 fedPosition{1.25f, kPhotoFloorY + 1.4f, 1.75f};
    const Quat fedRotation = Quat::Euler(12.0f, 33.0f, 4.0f);
    session.cameraPosition = fedPosition;
    session.cameraRotation = fedRotation;
    session.DeviceFrame();
    EXPECT_FALSE(session.WantsImage());
    // The camera moves on while the photo is processed and written.
    session.cameraPosition = {2.5f, kPhotoFloorY + 1.0f, 2.5f};
    session.cameraRotation = Quat::Euler(0.0f, 200.0f, 0.0f);
    session.Seconds(0.2f);

    const std::vector<PhotoAnnotation> photos = session.Photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].Path, session.PhotoPath(0).string());
    const Vec3 euler = fedRotation.eulerAngles();
    EXPECT_NEAR(photos[0].Position.x, fedPosition.x, 1e-5);
    EXPECT_NEAR(photos[0].Position.y, fedPosition.y, 1e-5);
    EXPECT_NEAR(photos[0].Position.z, fedPosition.z, 1e-5);
    EXPECT_NEAR(photos[0].Rotation.x, euler.x, 1e-5);
    EXPECT_NEAR(photos[0].Rotation.y, euler.y, 1e-5);
    EXPECT_NEAR(photos[0].Rotation.z, euler.z, 1e-5);
    EXPECT_NEAR(photos[0].Rotation.y, 33.0f, 1e-3);

    const std::optional<testing::DecodedImage> jpeg =
        testing::DecodeJpeg(ReadPhotoFile(session.PhotoPath(0)));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width, 64);
    EXPECT_EQ(jpeg->height, 48);
    EXPECT_THAT(
        session.host.CallsTo("sendAnalyticsEvent"),
        ::testing::Contains(::testing::Field(
            &TestHost::Call::args, ::testing::ElementsAre(::testing::Field(
                                       &TestHost::Value::string, "OrrinCapture::PhotoCapture")))));
    EXPECT_THAT(session.host.Errors(), ::testing::IsEmpty());
}

// A picture on the screen for the last photo, when the scene has one: the upright picture itself,
// before the JPEG's losses.
TEST(TakePhotoCapturerTest, ThePhotoDebuggerShowsTheUprightPicture) {
    PhotoSession session(ORRIN_ORIENTATION_PORTRAIT);
    session.picture = PhotoPicture(48, 64);
    session.capture.Inside([] {
        platform::Player& player = platform::Player::Current();
        auto* capturer = player.FindObjectOfType<TakePhotoCapturer>();
        capturer->PhotoDebugger = &capturer->gameObject().AddComponent<platform::RawImage>();
    });
    ASSERT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(0.2f);
    session.capture.Inside([] {
        const auto* capturer = platform::Player::Current().FindObjectOfType<TakePhotoCapturer>();
        const std::shared_ptr<platform::Texture2D>& texture = capturer->PhotoDebugger->texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 48);
        EXPECT_EQ(texture->height(), 64);
        // Row 0 of a texture is its bottom row: the photo's bottom left shows the camera
        // picture's bottom left, its top right the picture's top right (as the JPEG does).
        const platform::Color bottomLeft = texture->GetPixel(0, 0);
        const platform::Color topRight = texture->GetPixel(47, 63);
        EXPECT_NEAR(bottomLeft.r, 20.0f / 255.0f, 1e-3);
        EXPECT_NEAR(bottomLeft.g, 20.0f / 255.0f, 1e-3);
        EXPECT_NEAR(bottomLeft.b, 230.0f / 255.0f, 1e-3);
        EXPECT_NEAR(topRight.r, 20.0f / 255.0f, 1e-3);
        EXPECT_NEAR(topRight.g, 230.0f / 255.0f, 1e-3);
    });
}

// Where the camera picture's corners land in the photo. The host feeds its camera images upright
// for the screen, so the photo keeps the picture's size and corners in every orientation.
struct PhotoOrientationCase {
    const char* name;
    int32_t orientation;
    int32_t cameraWidth;
    int32_t cameraHeight;
    int32_t photoWidth;
    int32_t photoHeight;
    // The camera quarter at the photo's top left, top right, bottom left, bottom right.
    std::array<int, 4> quarters;
};

TEST(TakePhotoCapturerTest, EachOrientationGivesAnUprightPhoto) {
    constexpr std::array<int, 4> kAsFed = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    const PhotoOrientationCase cases[] = {
        {"landscape left", ORRIN_ORIENTATION_LANDSCAPE_LEFT, 640, 480, 640, 480, kAsFed},
        {"landscape right", ORRIN_ORIENTATION_LANDSCAPE_RIGHT, 640, 480, 640, 480, kAsFed},
        {"portrait", ORRIN_ORIENTATION_PORTRAIT, 480, 640, 480, 640, kAsFed},
        {"portrait upside down", ORRIN_ORIENTATION_PORTRAIT_UPSIDE_DOWN, 48, 64, 48, 64, kAsFed},
    };
    for (const PhotoOrientationCase& c : cases) {
        for (const bool nv21 : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (nv21 ? ", NV21" : ", RGBA32"));
            PhotoSession session(c.orientation);
            session.picture = PhotoPicture(c.cameraWidth, c.cameraHeight, nv21);
            ASSERT_EQ(session.Press(), ORRIN_OK);
            session.Seconds(0.2f);
            const std::optional<testing::DecodedImage> jpeg =
                testing::DecodeJpeg(ReadPhotoFile(session.PhotoPath(0)));
            ASSERT_TRUE(jpeg.has_value());
            EXPECT_EQ(jpeg->width, c.photoWidth);
            EXPECT_EQ(jpeg->height, c.photoHeight);
            const int w = jpeg->width;
            const int h = jpeg->height;
            EXPECT_EQ(QuarterAt(*jpeg, w / 4, h / 4), c.quarters[0]);
            EXPECT_EQ(QuarterAt(*jpeg, 3 * w / 4, h / 4), c.quarters[1]);
            EXPECT_EQ(QuarterAt(*jpeg, w / 4, 3 * h / 4), c.quarters[2]);
            EXPECT_EQ(QuarterAt(*jpeg, 3 * w / 4, 3 * h / 4), c.quarters[3]);
            // The very corner pixels too, where a row or column off by one would show.
            EXPECT_EQ(QuarterAt(*jpeg, 0, 0), c.quarters[0]);
            EXPECT_EQ(QuarterAt(*jpeg, w - 1, h - 1), c.quarters[3]);
        }
    }
}

TEST(TakePhotoCapturerTest, PhotosAreNumberedFromZeroForEachModule) {
    PhotoSession session;
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(session.Press(), ORRIN_OK) << n;
        session.Seconds(1.1f);
    }
    const std::vector<PhotoAnnotation> photos = session.Photos();
    ASSERT_EQ(photos.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(photos[static_cast<size_t>(n)].Path, session.PhotoPath(n).string());
        EXPECT_TRUE(std::filesystem::exists(session.PhotoPath(n)));
    }
    // A second module of the same process is a program run of its own: it starts at 0 again,
    // and writes over the file of that name in the same cache directory.
    const std::filesystem::path first = session.PhotoPath(0);
    const std::string sharedCache = session.cacheDir;
    PhotoSession second(ORRIN_ORIENTATION_PORTRAIT,
                        [&](orrin_options& options) { options.cache_dir = sharedCache.c_str(); });
    second.picture = PhotoPicture(48, 64);
    ASSERT_EQ(second.Press(), ORRIN_OK);
    second.Seconds(0.2f);
    const std::vector<PhotoAnnotation> again = second.Photos();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Path, first.string());
    const std::optional<testing::DecodedImage> jpeg = testing::DecodeJpeg(ReadPhotoFile(first));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width, 48);  // the portrait photo replaced the landscape one
}

TEST(TakePhotoCapturerTest, TheButtonRestsForASecondAfterEachShot) {
    PhotoSession session;
    ASSERT_EQ(session.Press(), ORRIN_OK);
    // A second press in the same frame finds the shot busy and does nothing.
    EXPECT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(0.5f);
    EXPECT_EQ(session.Press(), ORRIN_ERROR_NOT_INTERACTABLE);
    session.Seconds(0.45f);
    EXPECT_EQ(session.Press(), ORRIN_ERROR_NOT_INTERACTABLE);
    EXPECT_EQ(session.Photos().size(), 1u);
    EXPECT_EQ(session.host.CallsTo("sendAnalyticsEvent").size(), 1u);
    session.Seconds(0.1f);
    EXPECT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(0.2f);
    EXPECT_EQ(session.Photos().size(), 2u);
}

TEST(TakePhotoCapturerTest, TheFlashGoesFromWhiteToClear) {
    PhotoSession session;
    const auto colour = [&session] {
        return session.capture.Inside([] {
            return platform::Player::Current().FindObjectOfType<Flash>()->FlashImage->color();
        });
    };
    EXPECT_FLOAT_EQ(colour().a, 0.0f);
    ASSERT_EQ(session.Press(), ORRIN_OK);
    EXPECT_FLOAT_EQ(colour().a, 1.0f);
    EXPECT_FLOAT_EQ(colour().r, 1.0f);
    session.Seconds(0.25f);
    // Slow at first: halfway through, nearly all of it is still there.
    EXPECT_GT(colour().a, 0.9f);
    session.Seconds(0.3f);
    EXPECT_FLOAT_EQ(colour().a, 0.0f);
    EXPECT_FLOAT_EQ(colour().g, 1.0f);
}

// A host that sends no picture although one was asked for: one line, no photo, and the button
// stays off until the shot has been busy for five seconds.
TEST(TakePhotoCapturerTest, WithoutAPictureTheButtonComesBackAfterFiveSeconds) {
    for (const bool sendsFrames : {true, false}) {
        SCOPED_TRACE(sendsFrames ? "frames without an image" : "no frames at all");
        PhotoSession session;
        session.sendsImages = false;
        ASSERT_EQ(session.Press(), ORRIN_OK);
        if (sendsFrames) {
            session.Seconds(4.9f);
        } else {
            for (int i = 0; i < 294; ++i) {
                session.host.Frames(1);
            }
        }
        EXPECT_EQ(session.Count("Cannot acquire photo from cpu"), 1u);
        EXPECT_FALSE(session.WantsImage());
        session.host.ClearRecords();
        EXPECT_EQ(session.Press(), ORRIN_ERROR_NOT_INTERACTABLE);
        session.sendsImages = true;
        session.Seconds(0.2f);
        EXPECT_EQ(session.Press(), ORRIN_OK);
        session.Seconds(0.2f);
        const std::vector<PhotoAnnotation> photos = session.Photos();
        ASSERT_EQ(photos.size(), 1u);
        // The shot that got no picture used no number.
        EXPECT_EQ(photos[0].Path, session.PhotoPath(0).string());
    }
}

// A press between the host's question and its frame: that frame comes without the picture, the
// next one brings it, and the shot goes on without a line.
TEST(TakePhotoCapturerTest, APressAfterTheHostAskedIsServedByTheNextFrame) {
    PhotoSession session;
    EXPECT_FALSE(session.WantsImage());
    ASSERT_EQ(session.Press(), ORRIN_OK);
    const orrin_camera_frame withoutImage{0, 0.0f, nullptr};
    ASSERT_EQ(orrin_ar_camera_frame(session.host.module(), &withoutImage), ORRIN_OK);
    session.host.Frames(1);
    EXPECT_TRUE(session.WantsImage());
    session.Seconds(0.2f);
    EXPECT_EQ(session.Photos().size(), 1u);
    EXPECT_THAT(session.host.Errors(), ::testing::IsEmpty());
}

// A photo that cannot be written is not recorded, and the shot ends.
TEST(TakePhotoCapturerTest, AnUnwritablePhotoIsNotRecorded) {
    struct Case {
        const char* name;
        bool cacheIsAFile;
        std::optional<platform::FileFaults::Step> failing;
    };
    const Case cases[] = {
        {"the capture folder cannot be made", true, std::nullopt},
        {"the file cannot be opened", false, platform::FileFaults::Step::Open},
        {"the disk is full", false, platform::FileFaults::Step::Write},
        {"the rename fails", false, platform::FileFaults::Step::Rename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoSession session;
        if (c.cacheIsAFile) {
            std::ofstream(std::filesystem::path(session.cacheDir) / "capture") << "in the way";
        }
        if (c.failing) {
            session.capture.Inside([&] {
                platform::FileFaults::Of(platform::Player::Current()).FailNth(*c.failing, 1);
            });
        }
        ASSERT_EQ(session.Press(), ORRIN_OK);
        session.Seconds(0.2f);
        EXPECT_TRUE(session.Photos().empty());
        EXPECT_EQ(session.Count("TakePhotoCapturer: cannot"), 1u);
        EXPECT_EQ(session.host.Errors().size(), 1u);
        EXPECT_FALSE(std::filesystem::is_regular_file(session.PhotoPath(0)));
        // The shot is over: the button is back after its second.
        session.Seconds(0.9f);
        EXPECT_EQ(session.Press(), ORRIN_OK);
    }
}

// A picture the conversion refuses (a one-channel camera image) saves nothing: no file, no
// number used, no annotation, and the button comes back after its second.
TEST(TakePhotoCapturerTest, AFailedConversionSavesNothing) {
    PhotoSession session;
    std::vector<uint8_t> gray(64 * 48, 90);
    ASSERT_EQ(session.Press(), ORRIN_OK);
    const orrin_image image{ORRIN_PIXEL_FORMAT_R8, 64, 48, {gray.data(), nullptr}, {64, 0}};
    const orrin_camera_frame frame{0, 0.0f, &image};
    ASSERT_EQ(orrin_ar_camera_frame(session.host.module(), &frame), ORRIN_OK);
    session.host.Frames(1);
    session.Seconds(0.2f);
    EXPECT_TRUE(session.Photos().empty());
    EXPECT_EQ(session.Count("Request failed with status Failed"), 1u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(session.cacheDir) / "capture"));
    session.Seconds(0.8f);
    ASSERT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(0.2f);
    const std::vector<PhotoAnnotation> photos = session.Photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].Path, session.PhotoPath(0).string());
}

// Photos land in the room result in the order taken.
TEST(TakePhotoCapturerTest, ThePhotosGoIntoTheRoomResult) {
    PhotoSession session;
    ASSERT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(1.1f);
    ASSERT_EQ(session.Press(), ORRIN_OK);
    session.Seconds(0.2f);
    session.capture.Inside([] { CaptureProcessManager::Instance()->FinishCapture(); });
    session.Seconds(0.2f);
    const std::vector<TestHost::Call> closes = session.host.CallsTo("closeRoom");
    ASSERT_EQ(closes.size(), 1u);
    ASSERT_FALSE(closes[0].args.empty());
    const std::string& json = closes[0].args[0].string;
    const size_t list = json.find("\"ListPhotoAnnotations\":[{\"Position\":{");
    ASSERT_NE(list, std::string::npos) << json;
    const std::string firstPath = "\"Path\":\"" + session.PhotoPath(0).string() + "\"";
    const std::string secondPath = "\"Path\":\"" + session.PhotoPath(1).string() + "\"";
    EXPECT_LT(json.find(firstPath, list), json.find(secondPath, list));
    EXPECT_NE(json.find(secondPath, list), std::string::npos);
}

// The scene goes, or the module, while a photo is on its way to the worker: nothing crashes,
// and nothing of it is left behind.
TEST(TakePhotoCapturerTest, APhotoInFlightSurvivesTheSceneOrTheModuleGoing) {
    for (const bool wholeModule : {false, true}) {
        SCOPED_TRACE(wholeModule ? "module destroyed" : "scene replaced");
        PhotoSession session(ORRIN_ORIENTATION_PORTRAIT,
                             [](orrin_options& options) { options.deterministic_file_work = 0; });
        session.picture = PhotoPicture(1280, 960);
        ASSERT_EQ(session.Press(), ORRIN_OK);
        session.DeviceFrame();  // the picture goes to the worker
        if (wholeModule) {
            session.host.Shutdown();
            continue;
        }
        session.capture.Inside(
            [] { platform::Player::Current().LoadScene(SceneCatalog::kSensorCapture); });
        for (int i = 0; i < 30; ++i) {
            session.host.Frames(1);
        }
        EXPECT_EQ(session.capture.Inside([] { return CaptureDataContainer::Instance(); }), nullptr);
        // The shot went with its scene before its file was numbered: no file either.
        EXPECT_FALSE(std::filesystem::exists(session.PhotoPath(0)));
    }
}

}  // namespace
}  // namespace orrin
