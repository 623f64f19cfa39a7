// The depth picture and the saving of depth and confidence images, through the C interface as a
// host with a depth sensor would drive them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ar/ArFeed.h"
#include "imaging/DepthImageCollector.h"
#include "orrin/orrin.h"
#include "platform/image/ImageDecode.h"
#include "platform/image/ImageView.h"
#include "platform/math/Vec2.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileFaults.h"
#include "platform/ui/RectTransform.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::CaptureDriver;
using testing::DecodedImage;
using testing::TempDir;
using testing::TestHost;

// A depth image of the sensor with its confidence, rows top first: every pixel's depth tells
// where it sat, so a file read back shows where each pixel went.
struct SensorDepthPair {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> millimetres;
    std::vector<float> metres;
    std::vector<uint8_t> confidence;

    SensorDepthPair(int32_t w, int32_t h) : width(w), height(h) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const float depth = 0.25f + 0.125f * static_cast<float>(y * w + x);
                metres.push_back(depth);
                millimetres.push_back(static_cast<uint16_t>(std::lround(depth * 1000.0f)));
                confidence.push_back(static_cast<uint8_t>((y * w + x) % 3 == 0 ? 0 : 100 + x));
            }
        }
    }
    float MetresAt(int32_t x, int32_t y) const {
        return metres[static_cast<size_t>(y * width + x)];
    }
    int ConfidenceAt(int32_t x, int32_t y) const {
        return confidence[static_cast<size_t>(y * width + x)];
    }
    orrin_image Depth(bool asMillimetres) const {
        if (asMillimetres) {
            return {ORRIN_PIXEL_FORMAT_R16,
                    width,
                    height,
                    {reinterpret_cast<const uint8_t*>(millimetres.data()), nullptr},
                    {width * 2, 0}};
        }
        return {ORRIN_PIXEL_FORMAT_R32F,
                width,
                height,
                {reinterpret_cast<const uint8_t*>(metres.data()), nullptr},
                {width * 4, 0}};
    }
    orrin_image Confidence() const {
        return {ORRIN_PIXEL_FORMAT_R8, width, height, {confidence.data(), nullptr}, {width, 0}};
    }
};

// The 16-bit value the depth file holds for a depth: the share of the 16 m range, 0 for none.
int DepthFileValue(float metres) {
    return static_cast<int>(std::lround(std::clamp(metres / 16.0f, 0.0f, 1.0f) * 65535.0f));
}

std::optional<DecodedImage> ReadDepthPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    return testing::DecodePng(bytes);
}

// The depth picture's element of a render list, or nullptr.
const orrin_render_element* DepthPictureOf(const orrin_render_list* list) {
    for (int32_t i = 0; i < list->element_count; ++i) {
        if (std::strcmp(list->elements[i].name, "DepthImage") == 0) {
            return &list->elements[i];
        }
    }
    return nullptr;
}

// A phone with a depth sensor in the AR capture; each frame's jobs finish within the frame.
class DepthImageScene {
public:
    explicit DepthImageScene(bool depthSensor = true, std::string cacheDir = {})
        : cacheDir_(cacheDir.empty() ? cache_.str() : std::move(cacheDir)),
          host([&](orrin_options& options) {
              options.has_depth_sensor = depthSensor ? 1 : 0;
              options.cache_dir = cacheDir_.c_str();
              options.deterministic_file_work = 1;
          }) {
        capture.OpenArCapture();
    }

    void Orientation(int32_t orientation) {
        const bool landscape = orientation == ORRIN_ORIENTATION_LANDSCAPE_LEFT ||
                               orientation == ORRIN_ORIENTATION_LANDSCAPE_RIGHT;
        ASSERT_EQ(orrin_screen(host.module(), landscape ? 1920 : 1080, landscape ? 1080 : 1920,
                               orientation),
                  ORRIN_OK);
    }
    // One display frame as a host feeds it: the camera frame (which carries the display's
    // turn), the depth pair, then the frame.
    void Feed(const SensorDepthPair& pair, bool asMillimetres = false, bool withConfidence = true) {
        const orrin_camera_frame frame = {0, 0.0f, nullptr};
        ASSERT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
        const orrin_image depth = pair.Depth(asMillimetres);
        const orrin_image confidence = pair.Confidence();
        ASSERT_EQ(orrin_ar_depth(host.module(), &depth, withConfidence ? &confidence : nullptr),
                  ORRIN_OK);
        capture.Frames(1);
    }
    // Presses the save control and lets the worker's write land.
    void Save() {
        ASSERT_EQ(orrin_press(host.module(), "SaveDepthButton"), ORRIN_OK);
        capture.Frames(2);
    }

    std::filesystem::path DepthFile(int index) const {
        return std::filesystem::path(cacheDir_) / "depth" / ("depth_" + std::to_string(index));
    }
    std::filesystem::path ConfidenceFile(int index) const {
        return std::filesystem::path(cacheDir_) / "depth" / ("confidence_" + std::to_string(index));
    }
    size_t FilesSaved() const {
        const std::filesystem::path folder = std::filesystem::path(cacheDir_) / "depth";
        std::error_code error;
        if (!std::filesystem::exists(folder, error)) {
            return 0;
        }
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }
    std::pair<int, int> SavedSize() {
        return capture.Inside([] {
            const auto* collector =
                platform::Player::Current().FindObjectOfType<DepthImageCollector>();
            return collector != nullptr
                       ? std::pair{collector->DepthImageWidth, collector->DepthImageHeight}
                       : std::pair{-1, -1};
        });
    }

private:
    TempDir cache_;
    std::string cacheDir_;

public:
    TestHost host;
    CaptureDriver capture{host};
};

// The depth file is the depth image turned to the screen, near dark and far bright; the
// confidence file is the confidence image upside down, in the red channel of an opaque picture.
struct DepthSaveCase {
    const char* name;
    int32_t orientation;
    bool millimetres;
};

class DepthImageSaveTest : public ::testing::TestWithParam<DepthSaveCase> {};

TEST_P(DepthImageSaveTest, TheSavedPairIsTheImageTurnedToTheScreenAndItsFlippedConfidence) {
    const DepthSaveCase& c = GetParam();
    DepthImageScene scene;
    scene.Orientation(c.orientation);
    const SensorDepthPair pair(8, 6);
    scene.Feed(pair, c.millimetres);
    scene.Save();

    const std::optional<DecodedImage> depth = ReadDepthPng(scene.DepthFile(1));
    const std::optional<DecodedImage> confidence = ReadDepthPng(scene.ConfidenceFile(1));
    ASSERT_TRUE(depth && confidence);
    EXPECT_EQ(depth->bitDepth, 16);
    EXPECT_EQ(depth->channels, 1);
    EXPECT_EQ(confidence->channels, 4);
    const bool portrait = c.orientation == ORRIN_ORIENTATION_PORTRAIT ||
                          c.orientation == ORRIN_ORIENTATION_PORTRAIT_UPSIDE_DOWN;
    ASSERT_EQ(depth->width, portrait ? 6 : 8);
    ASSERT_EQ(depth->height, portrait ? 8 : 6);
    EXPECT_EQ(scene.SavedSize(), std::pair(depth->width, depth->height));

    // Where the sensor's pixel of each file pixel lies.
    const auto source = [&](int fx, int fy) -> std::pair<int, int> {
        switch (c.orientation) {
            case ORRIN_ORIENTATION_PORTRAIT:  // the image's top along the screen's right
                return {fy, pair.height - 1 - fx};
            case ORRIN_ORIENTATION_PORTRAIT_UPSIDE_DOWN:  // its top along the screen's left
                return {pair.width - 1 - fy, fx};
            case ORRIN_ORIENTATION_LANDSCAPE_RIGHT:
                return {pair.width - 1 - fx, pair.height - 1 - fy};
            default:
                return {fx, fy};
        }
    };
    for (int fy = 0; fy < depth->height; ++fy) {
        for (int fx = 0; fx < depth->width; ++fx) {
            const auto [sx, sy] = source(fx, fy);
            EXPECT_NEAR(depth->Sample(fx, fy, 0), DepthFileValue(pair.MetresAt(sx, sy)), 1)
                << "depth pixel " << fx << ", " << fy;
        }
    }
    if (portrait) {
        // Copied plainly into the turned size, as the depth copy is sized.
        EXPECT_EQ(confidence->width, 6);
        EXPECT_EQ(confidence->height, 8);
        return;
    }
    ASSERT_EQ(confidence->width, 8);
    ASSERT_EQ(confidence->height, 6);
    for (int fy = 0; fy < confidence->height; ++fy) {
        for (int fx = 0; fx < confidence->width; ++fx) {
            EXPECT_EQ(confidence->Sample(fx, fy, 0), pair.ConfidenceAt(fx, pair.height - 1 - fy))
                << "confidence pixel " << fx << ", " << fy;
            EXPECT_EQ(confidence->Sample(fx, fy, 1), 0);
            EXPECT_EQ(confidence->Sample(fx, fy, 3), 255);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, DepthImageSaveTest,
    ::testing::Values(
        DepthSaveCase{"LandscapeLeftMetres", ORRIN_ORIENTATION_LANDSCAPE_LEFT, false},
        DepthSaveCase{"LandscapeLeftMillimetres", ORRIN_ORIENTATION_LANDSCAPE_LEFT, true},
        DepthSaveCase{"LandscapeRight", ORRIN_ORIENTATION_LANDSCAPE_RIGHT, false},
        DepthSaveCase{"Portrait", ORRIN_ORIENTATION_PORTRAIT, true},
        DepthSaveCase{"PortraitUpsideDown", ORRIN_ORIENTATION_PORTRAIT_UPSIDE_DOWN, false}),
    [](const ::testing::TestParamInfo<DepthSaveCase>& info) { return info.param.name; });

TEST(DepthImageCollectorTest, EachSaveWritesTheNextNumberedPairWithoutAnExtension) {
    DepthImageScene scene;
    const SensorDepthPair pair(4, 3);
    scene.Feed(pair);
    scene.Save();
    scene.Save();
    EXPECT_TRUE(std::filesystem::exists(scene.DepthFile(1)));
    EXPECT_TRUE(std::filesystem::exists(scene.ConfidenceFile(1)));
    EXPECT_TRUE(std::filesystem::exists(scene.DepthFile(2)));
    EXPECT_TRUE(std::filesystem::exists(scene.ConfidenceFile(2)));
    EXPECT_EQ(scene.FilesSaved(), 4u);
    EXPECT_TRUE(scene.host.Errors().empty());
}

TEST(DepthImageCollectorTest, ThePictureIsInTheRenderListTurnedAndSizedToTheScreen) {
    DepthImageScene scene;
    const SensorDepthPair pair(8, 6);  // 4:3
    for (const int32_t orientation :
         {ORRIN_ORIENTATION_PORTRAIT, ORRIN_ORIENTATION_LANDSCAPE_LEFT}) {
        SCOPED_TRACE(orientation);
        scene.Orientation(orientation);
        scene.Feed(pair);
        const orrin_render_list* list = nullptr;
        ASSERT_EQ(orrin_render(scene.host.module(), &list), ORRIN_OK);
        const orrin_render_element* picture = DepthPictureOf(list);
        ASSERT_NE(picture, nullptr);
        ASSERT_GT(picture->texture_id, 0);
        // 480 × 640 in portrait, 640 × 480 in landscape, in interface units.
        const platform::Vec2 size = scene.capture.Inside([] {
            return platform::Player::Current()
                .FindObjectOfType<DepthImageCollector>()
                ->rawImage()
                ->gameObject()
                .GetComponent<platform::RectTransform>()
                ->sizeDelta();
        });
        const bool portrait = orientation == ORRIN_ORIENTATION_PORTRAIT;
        EXPECT_EQ(size.x, portrait ? 480.0f : 640.0f);
        EXPECT_EQ(size.y, portrait ? 640.0f : 480.0f);
        EXPECT_NEAR(picture->rect[2] / picture->rect[3], portrait ? 0.75f : 4.0f / 3.0f, 1e-3f);
        const orrin_render_texture* texture = nullptr;
        for (int32_t i = 0; i < list->texture_count; ++i) {
            if (list->textures[i].id == picture->texture_id) {
                texture = &list->textures[i];
            }
        }
        ASSERT_NE(texture, nullptr) << "a new picture comes with its pixels";
        EXPECT_EQ(texture->format, ORRIN_PIXEL_FORMAT_RGBA32);
        EXPECT_EQ(texture->width, orientation == ORRIN_ORIENTATION_PORTRAIT ? 6 : 8);
        // Landscape left shows the image as it is: the top-left pixel (bottom row of the
        // texture, last row) is the sensor's top-left, gray by its share of 16 m.
        if (orientation == ORRIN_ORIENTATION_LANDSCAPE_LEFT) {
            const uint8_t* topLeft =
                texture->pixels + static_cast<size_t>((texture->height - 1) * texture->width) * 4;
            EXPECT_NEAR(topLeft[0], std::lround(pair.MetresAt(0, 0) / 16.0f * 255.0f), 1);
            EXPECT_EQ(topLeft[3], 255);
        }
    }
}

TEST(DepthImageCollectorTest, DepthIsWantedEveryFrameOnlyWithADepthSensor) {
    for (const bool sensor : {true, false}) {
        SCOPED_TRACE(sensor);
        DepthImageScene scene(sensor);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ((orrin_ar_wanted(scene.host.module()) & ORRIN_WANT_DEPTH) != 0, sensor);
            scene.capture.Frames(1);
        }
        EXPECT_EQ(scene.capture.Ui().Has("SaveDepthButton"), sensor);
    }
}

TEST(DepthImageCollectorTest, SavingBeforeAnyDepthImageWritesNothing) {
    DepthImageScene scene;
    scene.Save();
    EXPECT_EQ(scene.FilesSaved(), 0u);
    EXPECT_TRUE(scene.host.Errors().empty());
}

// Bad input: one error line at most, nothing written half, and the capture goes on — the next
// good pair still shows and saves.
struct DepthBadInputCase {
    const char* name;
    int expectedErrors;
    // The trouble's own save wrote its pair whole.
    bool pairWritten;
    // The number of the good pair saved afterwards: a save that got as far as the files took
    // one.
    int nextIndex;
    // Makes the trouble: feeds, arms faults, and presses save.
    void (*act)(DepthImageScene& scene);
};

void SaveAfterSizeChange(DepthImageScene& scene) {
    scene.Feed(SensorDepthPair(8, 6));
    scene.Feed(SensorDepthPair(5, 7));
    scene.Save();
}
void SaveWithMismatchedConfidence(DepthImageScene& scene) {
    // Through the C interface the pair is refused, and the previous pair (of the same depth
    // size) stays.
    scene.Feed(SensorDepthPair(6, 4));
    const SensorDepthPair depth(6, 4);
    const SensorDepthPair other(4, 3);
    const orrin_image depthImage = depth.Depth(false);
    const orrin_image confidence = other.Confidence();
    EXPECT_EQ(orrin_ar_depth(scene.host.module(), &depthImage, &confidence),
              ORRIN_ERROR_INVALID_ARGUMENT);
    // A framework layer that lets such a pair through: the save refuses it.
    scene.capture.Inside([&] {
        const platform::ImageView depthView{
            platform::PixelFormat::R32F, 6, 4, {depthImage.planes[0], nullptr}, {24, 0}};
        const platform::ImageView confidenceView{
            platform::PixelFormat::R8, 4, 3, {confidence.planes[0], nullptr}, {4, 0}};
        ar::ArFeed::Depth(platform::Player::Current(), depthView, &confidenceView);
    });
    scene.capture.Frames(1);
    scene.Save();
}
void SaveWithoutConfidence(DepthImageScene& scene) {
    scene.Feed(SensorDepthPair(4, 3), false, false);
    scene.Save();
}
void SaveWhenTheConfidenceFileFails(DepthImageScene& scene) {
    scene.Feed(SensorDepthPair(4, 3));
    scene.capture.Inside([] {
        // The second file's rename: the depth file is whole by then.
        platform::FileFaults::Of(platform::Player::Current())
            .FailNth(platform::FileFaults::Step::Rename, 2);
    });
    scene.Save();
}

class DepthImageBadInputTest : public ::testing::TestWithParam<DepthBadInputCase> {};

TEST_P(DepthImageBadInputTest, OneErrorLineNothingHalfWrittenAndTheCaptureGoesOn) {
    const DepthBadInputCase& c = GetParam();
    DepthImageScene scene;
    const std::string before = scene.capture.CaptureText();
    c.act(scene);
    EXPECT_EQ(scene.host.Errors().size(), static_cast<size_t>(c.expectedErrors));
    const bool pairSaved = std::filesystem::exists(scene.DepthFile(1));
    EXPECT_EQ(pairSaved, std::filesystem::exists(scene.ConfidenceFile(1)));
    EXPECT_EQ(pairSaved, c.pairWritten);
    EXPECT_EQ(scene.FilesSaved(), pairSaved ? 2u : 0u);
    EXPECT_EQ(scene.capture.CaptureText(), before);

    scene.capture.Inside([] { platform::FileFaults::Of(platform::Player::Current()).Disarm(); });
    scene.host.ClearRecords();
    const SensorDepthPair good(6, 4);
    scene.Orientation(ORRIN_ORIENTATION_LANDSCAPE_LEFT);
    // A size other than the trouble's is one more line, once; the same size again is quiet.
    scene.Feed(good);
    scene.host.ClearRecords();
    scene.Feed(good);
    scene.Save();
    EXPECT_TRUE(scene.host.Errors().empty());
    const std::optional<DecodedImage> depth = ReadDepthPng(scene.DepthFile(c.nextIndex));
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->width, 6);
    EXPECT_EQ(depth->height, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthImageBadInputTest,
    ::testing::Values(
        // The line names the change; the newer picture is the one saved.
        DepthBadInputCase{"SizeChangesBetweenFrames", 1, true, 2, SaveAfterSizeChange},
        // One line for the refused call, one for the save that finds the pair apart.
        DepthBadInputCase{"ConfidenceOfAnotherSize", 2, false, 1, SaveWithMismatchedConfidence},
        DepthBadInputCase{"NoConfidence", 1, false, 1, SaveWithoutConfidence},
        DepthBadInputCase{"ConfidenceFileFails", 1, false, 2, SaveWhenTheConfidenceFileFails}),
    [](const ::testing::TestParamInfo<DepthBadInputCase>& info) { return info.param.name; });

TEST(DepthImageCollectorTest, AnUnwritableCacheDirectoryIsOneErrorLineAndNoFiles) {
    TempDir dir;
    const std::string notADirectory = (dir.path() / "cache").string();
    std::ofstream(notADirectory) << "a file where the cache directory should be";
    DepthImageScene scene(true, notADirectory);
    scene.Feed(SensorDepthPair(4, 3));
    scene.Save();
    EXPECT_EQ(scene.host.Errors().size(), 1u);
    std::error_code error;
    EXPECT_FALSE(std::filesystem::is_directory(notADirectory, error));
    // The capture goes on, and the picture with it.
    scene.Feed(SensorDepthPair(4, 3));
    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(scene.host.module(), &list), ORRIN_OK);
    const orrin_render_element* picture = DepthPictureOf(list);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->texture_id, 0);
}

}  // namespace
}  // namespace orrin
