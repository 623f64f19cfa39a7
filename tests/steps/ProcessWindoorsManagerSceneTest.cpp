// The doors-and-windows step driven through the C interface: a square room whose height is set,
// then detection requests, the host's answers, symbol choices, drawing by hand, undo, ceiling
// objects and the wall items the room result carries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/DetectedObjectActor.h"
#include "actors/WallActor.h"
#include "bridge/WallItem.h"
#include "bridge/WallItemCatalogSelection.h"
#include "bridge/messages/ArDetectionWindowMessage.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileFaults.h"
#include "platform/ui/Button.h"
#include "steps/ProcessWindoorsManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"
#include "ui/SymbolsCatalog.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TempDir;
using testing::TestHost;

constexpr float kWindoorsFloorY = CaptureDriver::kFloorY;
constexpr int32_t kWindoorsImageWidth = 8;
constexpr int32_t kWindoorsImageHeight = 6;

// The text of a type-1 answer: a window on the far wall z = 3 between x = 1.5 and 2.5, 0.7 m to
// 1.2 m above the floor.
std::string WindowAnswer(const std::string& extra = "") {
    return R"({"Type":1,"HasDetectedSomething":true,"TopX":1.5,"TopY":0.0,"TopZ":3.0,)"
           R"("BottomX":2.5,"BottomY":-0.5,"BottomZ":3.0,"ObjectType":"window",)"
           R"("SubType":"catalog_window_tilt_turn")" +
           extra + "}";
}

// A read answer for a low item on the far wall z = 3, handed to the step directly.
ArDetectionWindowMessage LowAnswerOnTheFarWall(const char* objectType) {
    ArDetectionWindowMessage m;
    m.HasDetectedSomething = true;
    m.TopX = 1.5f;
    m.TopY = -0.5f;
    m.TopZ = 3.0f;
    m.BottomX = 2.5f;
    m.BottomY = -1.0f;
    m.BottomZ = 3.0f;
    m.ObjectType = objectType;
    return m;
}

ProcessWindoorsManager& WindoorsStepNow() {
    return testing::StepBehind<ProcessWindoorsManager>(
        CaptureProcessManager::Instance()->ProcessWindoorsManager);
}

// One module with the recogniser switched on, in the doors-and-windows step of a closed 2 m
// square room (walls at x = 1, x = 3, z = 1 and z = 3), its introductions closed, the camera in
// the middle of the room a metre above the floor, looking at the far wall z = 3.
class WindoorsSession {
public:
    WindoorsSession()
        : configPath(WriteConfig(dir)), host([this](orrin_options& options) {
              options.config_path = configPath.c_str();
              options.deterministic_file_work = 1;
          }) {
        luma_.assign(kWindoorsImageWidth * kWindoorsImageHeight, 100);
        chroma_.assign(kWindoorsImageWidth * kWindoorsImageHeight / 2, 128);
        capture.OpenArCapture();
        EXPECT_EQ(orrin_ar_intrinsics(host.module(), 7.0f, 7.5f, 4.0f, 3.0f, kWindoorsImageWidth,
                                      kWindoorsImageHeight),
                  ORRIN_OK);
        capture.AddFloor();
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
            EXPECT_TRUE(capture.AddCornerAt(x, z));
        }
        capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
        capture.Frames(1);
        EXPECT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
        Look({2.0f, kWindoorsFloorY + 2.5f, 2.0f}, 0.0f);
        EXPECT_EQ(orrin_press(host.module(), "SetHeightButton"), ORRIN_OK);
        capture.Frames(1);
        EXPECT_EQ(capture.Capture().state, "Windoors");
        EXPECT_EQ(orrin_press(host.module(), "WindoorsFirstUseCloseButton"), ORRIN_OK);
        LookAtFarWall(1.0f);
        host.ClearRecords();
    }

    static std::string WriteConfig(const TempDir& where) {
        const std::string path = where.str() + "/windoors_config.json";
        std::ofstream(path) << R"({"IsWindoorsEnabled":true,"IsUsingNativeAnimations":false})";
        return path;
    }

    void Look(Vec3 position, float yaw, float pitch = 0.0f) {
        capture.SetCamera(position, Quat::Euler(pitch, yaw, 0.0f));
        capture.Frames(1);
    }
    // Level at the far wall, at x, `height` above the floor.
    void LookAtFarWall(float height, float x = 2.0f) {
        Look({x, kWindoorsFloorY + height, 2.0f}, 0.0f);
    }
    // Up at the ceiling: no wall and no item under the aim.
    void LookAway() { Look({2.0f, kWindoorsFloorY + 1.0f, 2.0f}, 0.0f, -89.0f); }

    int32_t Press(const char* control) { return orrin_press(host.module(), control); }
    int32_t Answer(const std::string& text) {
        return host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", text);
    }
    // One camera frame of the device: with the image when the module asks for one.
    void DeviceFrame() {
        const bool wantsImage = (orrin_ar_wanted(host.module()) & ORRIN_WANT_CPU_IMAGE) != 0;
        orrin_image image{ORRIN_PIXEL_FORMAT_NV21,
                          kWindoorsImageWidth,
                          kWindoorsImageHeight,
                          {luma_.data(), chroma_.data()},
                          {kWindoorsImageWidth, kWindoorsImageWidth}};
        const orrin_camera_frame frame{0, 0.0f, wantsImage ? &image : nullptr};
        EXPECT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
        capture.Frames(1);
    }

    template <class F>
    decltype(auto) Step(F&& work) {
        return capture.Inside([&] { return work(WindoorsStepNow()); });
    }
    bool IsDetecting() {
        return Step([](ProcessWindoorsManager& s) { return s.isAlreadyDetecting; });
    }
    size_t WallItemCount() {
        return Step([](ProcessWindoorsManager& s) { return s.ListDetectedObjectActors.size(); });
    }
    std::shared_ptr<WallItem> Item(size_t index) {
        return Step([index](ProcessWindoorsManager& s) -> std::shared_ptr<WallItem> {
            if (index >= s.ListDetectedObjectActors.size() || !s.ListDetectedObjectActors[index]) {
                return nullptr;
            }
            return s.ListDetectedObjectActors[index]->AttachedWallItem;
        });
    }
    bool CatalogShows() {
        return Step([](ProcessWindoorsManager& s) { return s.SymbolsCatalog->IsShowing(); });
    }
    void Choose(const std::string& symbolType, std::optional<std::string> subtype) {
        Step([&](ProcessWindoorsManager& s) {
            WallItemCatalogSelection selection;
            selection.SymbolType = symbolType;
            selection.Subtype = std::move(subtype);
            s.OnWallItemCatalogSelection(selection);
            return 0;
        });
    }
    // The catalogue hides itself (a choice or its back control); the step notices next frame.
    void HideCatalog() {
        Step([](ProcessWindoorsManager& s) {
            s.SymbolsCatalog->Hide();
            return 0;
        });
        capture.Frames(1);
    }
    // A detected window on the far wall, confirmed with `subtype`, the aim then taken off it.
    void DetectConfirmedWindow(const std::string& extra = "",
                               const std::string& subtype = "catalog_window_casement") {
        LookAtFarWall(1.0f);
        EXPECT_EQ(Press("DetectWindoorButton"), ORRIN_OK);
        EXPECT_EQ(Answer(WindowAnswer(extra)), ORRIN_OK);
        Choose("window", subtype);
        HideCatalog();
        LookAway();
    }
    // Draws an item by hand on the far wall from (x0, h0) to (x1, h1), heights above the floor.
    void Draw(float x0, float h0, float x1, float h1) {
        LookAtFarWall(h0, x0);
        EXPECT_EQ(Press("WindoorsDrawButton"), ORRIN_OK);
        LookAtFarWall(h1, x1);
        capture.Frames(1);
        EXPECT_EQ(Press("WindoorsDrawButton"), ORRIN_OK);
    }
    std::string FinishedRoom() {
        EXPECT_EQ(host.Send("CaptureProcessManager", "OnExitClick", ""), ORRIN_OK);
        const auto rooms = host.CallsTo("closeRoom");
        return rooms.empty() ? std::string() : rooms.back().args.at(0).string;
    }

    TempDir dir;
    std::string configPath;
    TestHost host;
    CaptureDriver capture{host};

private:
    std::vector<uint8_t> luma_;
    std::vector<uint8_t> chroma_;
};

// ---------------------------------------------------------------------------------------------
// Detection and confirmation

TEST(WindoorsDetectionTest, ARequestWaitsForItsAnswerWhichBecomesAnUnconfirmedItemInTheCatalogue) {
    WindoorsSession session;
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    EXPECT_TRUE(session.IsDetecting());
    EXPECT_TRUE(session.Step([](ProcessWindoorsManager& s) { return s.CanUndo(); }));
    // A second press while the first waits sends nothing more; undo holds back.
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    session.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    EXPECT_EQ(session.capture.Capture().state, "Windoors");
    EXPECT_TRUE(session.IsDetecting());

    EXPECT_EQ(session.Answer(WindowAnswer(R"(,"WallItemId":"host-window-1")")), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_FALSE(session.IsDetecting());
    ASSERT_EQ(session.WallItemCount(), 1u);
    const auto item = session.Item(0);
    EXPECT_EQ(item->Type, ItemType::Window);
    EXPECT_EQ(item->Subtype, "catalog_window_tilt_turn");
    EXPECT_EQ(item->Guid(), "host-window-1");
    EXPECT_FALSE(item->HasBeenConfirmed());
    EXPECT_FALSE(item->IsManuallyMade());
    EXPECT_TRUE(session.CatalogShows());
    const auto events = session.host.CallsTo("sendAnalyticsEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args.at(0).string, "OrrinCapture::DetectedWindow");

    // The user's choice retypes and confirms; the next window starts with it.
    session.Choose("window", "catalog_window_fixed");
    EXPECT_TRUE(item->HasBeenConfirmed());
    EXPECT_EQ(item->Subtype, "catalog_window_fixed");
    const auto next = session.Step([](ProcessWindoorsManager& s) {
        return s.AddNewWindoor({}, {}, "window", false, std::string("no_such_symbol"));
    });
    EXPECT_EQ(next->Subtype, "catalog_window_fixed");
    EXPECT_TRUE(session.host.Errors().empty());
}

TEST(WindoorsDetectionTest, ClosingTheCatalogueTellsTheHostAndAnUnconfirmedItemReopensIt) {
    WindoorsSession session;
    session.Press("DetectWindoorButton");
    session.Answer(WindowAnswer());
    session.capture.Frames(1);
    ASSERT_TRUE(session.CatalogShows());
    session.HideCatalog();
    EXPECT_EQ(session.host.CallsTo("closeCatalog").size(), 1u);
    // The aim is still on the item, which is not confirmed: the catalogue is back.
    session.capture.Frames(1);
    EXPECT_TRUE(session.CatalogShows());
    session.Choose("window", "catalog_window_casement");
    session.HideCatalog();
    session.capture.Frames(1);
    // Confirmed: pointing at it offers the catalogue button instead.
    EXPECT_FALSE(session.CatalogShows());
    EXPECT_TRUE(session.capture.Ui().IsShown("WindoorsOpenCatalogButton"));
    EXPECT_TRUE(session.capture.Ui().IsShown("WindoorsDeleteButton"));
}

// The cross shows the wait while a request runs; a find celebrates over the new item (the aim
// is on it, which otherwise hides the cross) before the cross makes way.
TEST(WindoorsDetectionTest, TheCrossWaitsForTheAnswerAndCelebratesAFind) {
    WindoorsSession session;
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_TRUE(session.capture.Ui().IsShown("WindoorsCrossLoading"));

    EXPECT_EQ(session.Answer(WindowAnswer()), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_FALSE(session.capture.Ui().IsShown("WindoorsCrossLoading"));
    EXPECT_TRUE(session.capture.Ui().IsShown("WindoorsCrossSuccess"));
    EXPECT_TRUE(session.capture.Ui().Has("WindoorsCrossAim"));
    // A detect meanwhile would mark the find a second time: the cross shows, but the aim is on
    // an item.
    session.Step([](ProcessWindoorsManager& s) {
        s.OnDetectClick();
        return 0;
    });
    EXPECT_FALSE(session.IsDetecting());
    EXPECT_EQ(session.WallItemCount(), 1u);

    session.capture.Frames(60);
    EXPECT_FALSE(session.capture.Ui().Has("WindoorsCrossSuccess"));
    EXPECT_FALSE(session.capture.Ui().Has("WindoorsCrossAim"));
}

// Each recogniser report counts AiConfig.LiveTrackingFps (2) seconds, past the 1 s it takes.
TEST(WindoorsDetectionTest, TheRecogniserSeeingAnItemUnderTheAimStartsARequestByItself) {
    struct Case {
        const char* name;
        const char* classification;
        bool aiSwitchedOff;
        bool onAnItem;
        bool detects;
    };
    const Case cases[] = {
        {"a window", "window", false, false, true},
        {"an outlet", "outlet", false, false, true},
        {"a wall", "wall", false, false, false},
        {"switched off by the user", "window", true, false, false},
        {"an item already there", "door", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindoorsSession session;
        if (c.onAnItem) {
            session.DetectConfirmedWindow();
            session.LookAtFarWall(1.0f);
        }
        if (c.aiSwitchedOff) {
            session.Step([](ProcessWindoorsManager& s) {
                s.OnEnableOrDisableAiClick();
                return 0;
            });
        }
        EXPECT_EQ(
            session.Answer(std::string(R"({"Type":5,"ListCorners":[],)") +
                           R"("ContextAwarenessClassification":")" + c.classification + R"("})"),
            ORRIN_OK);
        EXPECT_EQ(session.IsDetecting(), c.detects);
    }
}

TEST(WindoorsDetectionTest, FailuresAtOnePlaceLeadToTheDrawingExplanationOnce) {
    WindoorsSession session;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
        EXPECT_EQ(session.Answer(R"({"Type":1,"HasDetectedSomething":false})"), ORRIN_OK);
        session.capture.Frames(1);
        EXPECT_FALSE(session.IsDetecting());
        EXPECT_EQ(session.capture.Ui().IsShown("WindoorsDrawModeMessage"), attempt >= 1);
    }
    EXPECT_EQ(session.WallItemCount(), 0u);
}

TEST(WindoorsDetectionTest, AnItemReachingPastTheWallIsDroppedAndTheRequestEnds) {
    struct Case {
        const char* name;
        float bottomX;  // the wall ends at x = 3
        bool kept;
    };
    const Case cases[] = {{"inside", 2.9f, true}, {"0.2 m beyond", 3.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindoorsSession session;
        session.Press("DetectWindoorButton");
        const std::string answer =
            R"({"Type":1,"HasDetectedSomething":true,"TopX":2.0,"TopY":-0.5,"TopZ":3.0,)"
            R"("BottomX":)" +
            std::to_string(c.bottomX) + R"(,"BottomY":-1.0,"BottomZ":3.0,"ObjectType":"window"})";
        EXPECT_EQ(session.Answer(answer), ORRIN_OK);
        EXPECT_FALSE(session.IsDetecting());
        EXPECT_EQ(session.WallItemCount(), c.kept ? 1u : 0u);
    }
}

TEST(WindoorsDetectionTest, TheBoundsAreStrictAndWidenedByATenthOfAMetre) {
    // A wall from 0 to 2 on x: its span is (-0.1, 2.1).
    EXPECT_TRUE(ProcessWindoorsManager::IsObjectBoundsInParentBounds(1.0f, 1.0f, 1.5f, 0.55f));
    EXPECT_FALSE(ProcessWindoorsManager::IsObjectBoundsInParentBounds(1.0f, 1.0f, 1.5f, 0.7f));
    EXPECT_FALSE(ProcessWindoorsManager::IsObjectBoundsInParentBounds(1.0f, 1.0f, -0.5f, 0.3f));
}

// ---------------------------------------------------------------------------------------------
// Drawing, choices, deletion, undo and the ceiling

TEST(WindoorsDrawingTest, TwoPressesMakeAnItemTypedByWhereItIs) {
    struct Case {
        const char* name;
        float lowHeight;  // above the floor
        float highHeight;
        float width;
        ItemType type;
    };
    const Case cases[] = {
        {"on the floor", 0.3f, 2.0f, 0.8f, ItemType::Door},
        {"wide on the floor", 0.3f, 2.0f, 1.5f, ItemType::DoubleDoor},
        {"off the floor, large", 0.8f, 1.6f, 1.0f, ItemType::Window},
        {"off the floor, small", 0.6f, 0.7f, 0.1f, ItemType::Outlet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindoorsSession session;
        session.Draw(1.2f, c.lowHeight, 1.2f + c.width, c.highHeight);
        ASSERT_EQ(session.WallItemCount(), 1u);
        const auto item = session.Item(0);
        EXPECT_EQ(item->Type, c.type);
        EXPECT_TRUE(item->IsManuallyMade());
        EXPECT_FALSE(item->HasBeenConfirmed());
        EXPECT_TRUE(item->Subtype.has_value());
        EXPECT_TRUE(session.CatalogShows());
    }
}

// A finger held down for more than 0.35 s starts a drawing at the aim; its end follows the finger
// and the release sets it.
TEST(WindoorsDrawingTest, ALongPressAndDragDrawsAnItem) {
    WindoorsSession session;
    session.LookAtFarWall(1.8f, 1.2f);
    EXPECT_EQ(orrin_touch(session.host.module(), 0, ORRIN_TOUCH_BEGAN, 540.0f, 960.0f), ORRIN_OK);
    session.capture.Frames(10);
    EXPECT_FALSE(session.Step([](ProcessWindoorsManager& s) { return s.isInCornerMode; }))
        << "not yet a long press";
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(orrin_touch(session.host.module(), 0, ORRIN_TOUCH_STATIONARY, 540.0f, 960.0f),
                  ORRIN_OK);
        session.capture.Frames(1);
    }
    EXPECT_TRUE(session.Step([](ProcessWindoorsManager& s) { return s.isInCornerMode; }));
    // The finger stays in the middle while the camera turns to the lower right of the wall.
    session.LookAtFarWall(1.0f, 2.0f);
    EXPECT_EQ(orrin_touch(session.host.module(), 0, ORRIN_TOUCH_MOVED, 540.0f, 960.0f), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_EQ(orrin_touch(session.host.module(), 0, ORRIN_TOUCH_ENDED, 540.0f, 960.0f), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_FALSE(session.Step([](ProcessWindoorsManager& s) { return s.isInCornerMode; }));
    ASSERT_EQ(session.WallItemCount(), 1u);
    const auto item = session.Item(0);
    EXPECT_NEAR(item->StartCorner.x, 1.2f, 1e-3f);
    EXPECT_NEAR(item->EndCorner.x, 2.0f, 1e-3f);
    EXPECT_TRUE(item->IsManuallyMade());
}

TEST(WindoorsDrawingTest, UndoWhileDrawingRemovesTheDrawingAndKeepsTheFinishedItems) {
    WindoorsSession session;
    session.DetectConfirmedWindow();
    ASSERT_EQ(session.WallItemCount(), 1u);
    const auto finished = session.Item(0);
    // The drawing starts away from the window, and the aim then passes over it.
    session.LookAtFarWall(1.8f, 1.2f);
    EXPECT_EQ(session.Press("WindoorsDrawButton"), ORRIN_OK);
    ASSERT_TRUE(session.Step([](ProcessWindoorsManager& s) { return s.isInCornerMode; }));
    session.LookAtFarWall(1.0f);
    session.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    EXPECT_FALSE(session.Step([](ProcessWindoorsManager& s) { return s.isInCornerMode; }));
    ASSERT_EQ(session.WallItemCount(), 1u);
    EXPECT_EQ(session.Item(0), finished);
    EXPECT_EQ(session.capture.Capture().state, "Windoors");
    // The next undo takes the finished item; the one after leaves the step.
    session.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    EXPECT_EQ(session.WallItemCount(), 0u);
    session.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    EXPECT_EQ(session.capture.Capture().state, "Height");
}

TEST(WindoorsDrawingTest, DeletionTakesTheItemBeingEditedNotTheOneLastPointedAt) {
    for (bool fromHost : {false, true}) {
        SCOPED_TRACE(fromHost ? "type 2 from the host" : "the delete control");
        WindoorsSession session;
        session.DetectConfirmedWindow();
        session.Draw(1.1f, 1.6f, 1.3f, 1.9f);  // a second item, its catalogue open
        ASSERT_EQ(session.WallItemCount(), 2u);
        const auto window = session.Item(0);
        const auto drawn = session.Item(1);
        // The aim passes over the window while the drawn item's catalogue stays open.
        session.LookAtFarWall(1.0f);
        ASSERT_EQ(session.Step([](ProcessWindoorsManager& s) { return s.pointedWallItem; }),
                  window);
        if (fromHost) {
            EXPECT_EQ(session.Answer(R"({"Type":2,"SymbolType":"door","Subtype":""})"), ORRIN_OK);
        } else {
            EXPECT_EQ(session.Press("WindoorsDeleteButton"), ORRIN_OK);
        }
        ASSERT_EQ(session.WallItemCount(), 1u);
        EXPECT_EQ(session.Item(0), window);
        EXPECT_NE(session.Item(0), drawn);
    }
}

TEST(WindoorsDrawingTest, ChoicesRetypeTheItemWhateverItsWidth) {
    WindoorsSession session;
    session.Draw(1.2f, 0.3f, 2.7f, 2.0f);  // 1.5 m on the floor: a double door
    const auto item = session.Item(0);
    ASSERT_EQ(item->Type, ItemType::DoubleDoor);
    session.Choose("door", "catalog_door_single_swing");
    EXPECT_EQ(item->Type, ItemType::Door);
    session.Choose("double_door", "catalog_door_double_swing");
    EXPECT_EQ(item->Type, ItemType::DoubleDoor);
    session.Choose("heater", "catalog_heater_convector");
    EXPECT_EQ(item->Type, ItemType::Heater);
    EXPECT_TRUE(item->HasBeenConfirmed());
}

TEST(WindoorsDrawingTest, AnEmptyCategoryLeavesTheItemWithoutASymbol) {
    WindoorsSession session;
    const auto item = session.Step([](ProcessWindoorsManager& s) {
        s.SymbolsCatalog->DoorsCatalog.ListCatalogItems.clear();
        return s.AddNewWindoor({1.0f, 0.0f, 3.0f}, {1.8f, -1.2f, 3.0f}, "door", true, std::nullopt);
    });
    EXPECT_EQ(item->Type, ItemType::Door);
    EXPECT_FALSE(item->Subtype.has_value());
}

TEST(WindoorsDrawingTest, CeilingObjectsArePlacedEvenTooCloseAndAreNeverUndone) {
    WindoorsSession session;
    session.Step([](ProcessWindoorsManager& s) {
        s.OnInsertObjectInSpaceClick(0);
        s.OnInsertObjectInSpaceClick(1);
        return 0;
    });
    const auto inserted = session.Step([](ProcessWindoorsManager& s) {
        std::vector<std::string> subtypes;
        for (const auto& actor : s.ListInsertedObjectActors) {
            subtypes.push_back(actor->AttachedWallItem->Subtype.value_or("?"));
        }
        return subtypes;
    });
    EXPECT_THAT(inserted, ::testing::ElementsAre("0", "1"));
    // On the ceiling of the room, 2.5 m above its floor, over the camera.
    const Vec3 placed = session.Step([](ProcessWindoorsManager& s) {
        return s.ListInsertedObjectActors.front()->AttachedWallItem->StartCorner;
    });
    EXPECT_NEAR(placed.y, kWindoorsFloorY + 2.5f, 1e-4f);
    EXPECT_NEAR(placed.x, 2.0f, 1e-4f);
    EXPECT_FALSE(session.Step([](ProcessWindoorsManager& s) { return s.CanUndo(); }));
}

// ---------------------------------------------------------------------------------------------
// Answers and choices that change nothing

TEST(WindoorsAnswersTest, AnAnswerNobodyWaitsForIsOneWarningAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(WindoorsSession&)> before;
    };
    const Case cases[] = {
        {"no request running", [](WindoorsSession&) {}},
        {"the wall is gone",
         [](WindoorsSession& s) {
             s.Press("DetectWindoorButton");
             s.capture.Inside([] {
                 for (auto& wall : ArManager::Instance()->listWallActors) {
                     wall->gameObject().Destroy();
                 }
             });
             s.capture.Frames(1);
         }},
        {"the capture has finished",
         [](WindoorsSession& s) {
             s.Press("DetectWindoorButton");
             s.capture.Inside([] { CaptureProcessManager::Instance()->FinishCapture(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindoorsSession session;
        c.before(session);
        session.host.ClearRecords();
        EXPECT_EQ(session.Answer(WindowAnswer()), ORRIN_OK);
        EXPECT_EQ(session.WallItemCount(), 0u);
        EXPECT_EQ(session.host.Lines(ORRIN_LOG_WARNING).size(), 1u);
        EXPECT_TRUE(session.host.Errors().empty());
        EXPECT_FALSE(session.IsDetecting() && std::string(c.name) == "the wall is gone");
    }
}

TEST(WindoorsAnswersTest, AFrameThatCouldNotBeHandedOverEndsTheRequest) {
    WindoorsSession session;
    session.capture.Inside([] {
        platform::FileFaults::Of(platform::Player::Current())
            .FailNth(platform::FileFaults::Step::Write, 1);
    });
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    for (int frame = 0; frame < 4; ++frame) {
        session.DeviceFrame();
    }
    EXPECT_TRUE(session.host.CallsTo("sendTexture").empty());
    EXPECT_FALSE(session.IsDetecting());
    EXPECT_EQ(session.host.Errors().size(), 1u);
    // The late answer is dropped; a new request can start.
    EXPECT_EQ(session.Answer(WindowAnswer()), ORRIN_OK);
    EXPECT_EQ(session.WallItemCount(), 0u);
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    EXPECT_TRUE(session.IsDetecting());
}

TEST(WindoorsAnswersTest, BadAnswersAndChoicesAreOneErrorLineAndAddNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(ArDetectionWindowMessage&)> answer;  // for a type 1
        const char* choice;                                     // or a type 2
    };
    const Case cases[] = {
        {"a corner not a number", [&](ArDetectionWindowMessage& m) { m.TopX = nan; }, nullptr},
        {"an infinite corner", [&](ArDetectionWindowMessage& m) { m.BottomY = -inf; }, nullptr},
        {"corners off every wall",
         [](ArDetectionWindowMessage& m) {
             m.TopX = 40.0f;
             m.BottomX = 41.0f;
         },
         nullptr},
        {"an unknown type", [](ArDetectionWindowMessage& m) { m.ObjectType = "sofa"; }, nullptr},
        {"an empty WallItemId", [](ArDetectionWindowMessage& m) { m.WallItemId = ""; }, nullptr},
        {"a WallItemId already taken",
         [](ArDetectionWindowMessage& m) { m.WallItemId = "taken-id"; }, nullptr},
        {"an unknown symbol type", nullptr, R"({"Type":2,"SymbolType":"sofa","Subtype":"x"})"},
        {"a symbol of no catalogue", nullptr,
         R"({"Type":2,"SymbolType":"window","Subtype":"no_such_window"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindoorsSession session;
        session.DetectConfirmedWindow(R"(,"WallItemId":"taken-id")");
        ASSERT_EQ(session.WallItemCount(), 1u);
        const auto first = *session.Item(0);
        session.host.ClearRecords();
        if (c.answer) {
            session.LookAtFarWall(1.0f, 1.2f);
            EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
            ASSERT_TRUE(session.IsDetecting());
            session.Step([&](ProcessWindoorsManager& s) {
                ArDetectionWindowMessage m = LowAnswerOnTheFarWall("window");
                c.answer(m);
                s.OnWindoorMessage(m, ArManager::Instance()->FloorTransform(),
                                   &ArManager::Instance()->GetParentTransform());
                return 0;
            });
            EXPECT_FALSE(session.IsDetecting()) << "the answer ends the request";
        } else {
            session.LookAtFarWall(1.0f);  // on the window: it is being edited
            session.Press("WindoorsOpenCatalogButton");
            EXPECT_EQ(session.Answer(c.choice), ORRIN_OK);
        }
        EXPECT_EQ(session.host.Errors().size(), 1u);
        ASSERT_EQ(session.WallItemCount(), 1u);
        const auto now = *session.Item(0);
        EXPECT_EQ(now.Type, first.Type);
        EXPECT_EQ(now.Subtype, first.Subtype);
    }
}

TEST(WindoorsAnswersTest, TenThousandAnswersStopAtTheRoomsLimitWithAnErrorLineEach) {
    WindoorsSession session;
    session.Press("DetectWindoorButton");
    session.Answer(WindowAnswer());
    session.host.ClearRecords();
    const size_t made = session.Step([](ProcessWindoorsManager& s) {
        ArDetectionWindowMessage m = LowAnswerOnTheFarWall("outlet");
        for (int i = 1; i < 10000; ++i) {
            s.isAlreadyDetecting = true;
            s.currentWallItem.reset();
            s.OnWindoorMessage(m, nullptr, &ArManager::Instance()->GetParentTransform());
        }
        return s.ListDetectedObjectActors.size();
    });
    EXPECT_EQ(made, ProcessWindoorsManager::MAX_WALL_ITEMS);
    EXPECT_EQ(session.host.Errors().size(), 10000u - ProcessWindoorsManager::MAX_WALL_ITEMS);
    session.capture.Frames(2);
    const std::string room = session.FinishedRoom();
    simdjson::dom::parser parser;
    EXPECT_EQ(parser.parse(room)["ListWallItems"].get_array().size(),
              ProcessWindoorsManager::MAX_WALL_ITEMS);
}

// orrin_press finds a control by its object's name, so no two controls of the scene may share
// one, shown or hidden.
TEST(WindoorsControlsTest, EveryButtonOfTheArCaptureHasANameOfItsOwn) {
    WindoorsSession session;
    const auto names = session.capture.Inside([] {
        std::map<std::string, int> counted;
        for (const auto& scene : platform::Player::Current().scenes()) {
            for (const auto& object : scene->objects()) {
                if (!object->IsDestroyed() && object->GetComponent<platform::Button>() != nullptr) {
                    ++counted[object->name()];
                }
            }
        }
        return counted;
    });
    for (const char* windoors :
         {"DetectWindoorButton", "WindoorsDrawButton", "WindoorsOpenCatalogButton",
          "WindoorsDeleteButton", "WindoorsDisableAiButton", "InsertCeilingObjectButton0",
          "InsertCeilingObjectButton1", "WindoorsFirstUseCloseButton",
          "WindoorsDrawModeAcceptButton"}) {
        EXPECT_EQ(names.count(windoors), 1u) << windoors;
    }
    for (const auto& [name, count] : names) {
        EXPECT_EQ(count, 1) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Through the C interface, the whole step

TEST(WindoorsRoomTest, ADetectedConfirmedWindowAndADrawnDoorEndInTheRoom) {
    WindoorsSession session;
    EXPECT_EQ(session.Answer(R"({"Type":6,"IsLidarCompatible":false,"CanInsertObjects":true})"),
              ORRIN_OK);
    EXPECT_EQ(session.Press("DetectWindoorButton"), ORRIN_OK);
    EXPECT_EQ(orrin_ar_wanted(session.host.module()) & ORRIN_WANT_CPU_IMAGE, ORRIN_WANT_CPU_IMAGE);
    session.DeviceFrame();
    session.capture.Frames(3);
    EXPECT_EQ(session.host.CallsTo("sendTexture").size(), 1u);
    EXPECT_EQ(session.Answer(WindowAnswer(R"(,"WallItemId":"4f9c1f8e-window")")), ORRIN_OK);
    EXPECT_EQ(
        session.Answer(R"({"Type":2,"SymbolType":"window","Subtype":"catalog_window_casement"})"),
        ORRIN_OK);
    session.HideCatalog();
    session.LookAway();
    session.Draw(1.1f, 0.1f, 1.3f, 1.9f);  // a door near the window's left
    EXPECT_EQ(session.Answer(R"({"Type":2,"SymbolType":"door","Subtype":"catalog_door_sliding"})"),
              ORRIN_OK);
    // The sheet stands in for the catalogue here: it hides after a choice.
    session.HideCatalog();
    session.LookAway();
    session.capture.Frames(1);
    EXPECT_EQ(session.Press("InsertCeilingObjectButton1"), ORRIN_OK);
    const std::string room = session.FinishedRoom();
    ASSERT_FALSE(room.empty());
    EXPECT_THAT(room, ::testing::HasSubstr(
                          R"("ListWallItems":[{"StartCorner":{"x":1.5,"y":0.0,"z":3.0},)"
                          R"("EndCorner":{"x":2.5,"y":-0.5,"z":3.0},"Type":2,)"
                          R"("Subtype":"catalog_window_casement","Guid":"4f9c1f8e-window",)"
                          R"("IsManuallyMade":false,"HasBeenConfirmed":true},)"));
    simdjson::dom::parser parser;
    const simdjson::dom::element json = parser.parse(room);
    const simdjson::dom::array items = json["ListWallItems"].get_array();
    ASSERT_EQ(items.size(), 2u);
    const simdjson::dom::element door = items.at(1);
    EXPECT_EQ(door["Type"].get_int64().value(), 0);
    EXPECT_EQ(std::string(door["Subtype"].get_string().value()), "catalog_door_sliding");
    EXPECT_TRUE(door["IsManuallyMade"].get_bool().value());
    EXPECT_TRUE(door["HasBeenConfirmed"].get_bool().value());
    EXPECT_EQ(std::string(door["Guid"].get_string().value()).size(), 36u);
    const simdjson::dom::array inserted = json["ListInsertedItems"].get_array();
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(std::string(inserted.at(0)["Subtype"].get_string().value()), "1");
    EXPECT_TRUE(session.host.Errors().empty());
}

}  // namespace
}  // namespace orrin
