// The tests' view of the module's snapshots: that it reads every member the module writes, tells a
// null member from a present one, names the member at fault in a text that does not read as
// documented, and agrees with the simulator's own view of the same module.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "orrin/orrin.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sim/ModuleView.h"
#include "support/CaptureDriver.h"
#include "support/ModuleSnapshot.h"
#include "support/SnapshotReader.h"
#include "support/TestHost.h"

namespace orrin::testing {
namespace {

using ::testing::IsEmpty;

// The AR capture with every member of its snapshot present: a floor, two corners and the wall
// between them, the aim on the floor and the opening help requested of the host.
class SnapshotReaderTest : public ::testing::Test {
protected:
    // The floor comes first because the capture starts with it. Both corners are added as doors,
    // at (1, 1) and (3, 1), which makes one the starting and the other the ending door of a wall 2
    // m long. The last aim moves on to (3, 2), 1 m away from the second corner.
    SnapshotReaderTest() {
        capture.OpenArCapture();
        capture.AddFloor();
        capture.AddCornerAt(1.0f, 1.0f, true);
        capture.AddCornerAt(3.0f, 1.0f, true);
        capture.AimAtFloor(3.0f, 2.0f);
    }

    TestHost host;
    // Declared after host, to which it keeps a reference: members are built in this order and
    // destroyed in reverse.
    CaptureDriver capture{host};
};

TEST_F(SnapshotReaderTest, EveryMemberTheModuleWritesIsRead) {
    struct Case {
        const char* query;
        // Lambdas without captures convert to a plain function pointer, so each row can bring its
        // own record type.
        bool (*read)(SnapshotReader&, const std::string&);
    };
    const Case cases[] = {
        {"ui",
         [](SnapshotReader& reader, const std::string& text) {
             UiView view;
             // An empty list would pass without any element's members having been looked at.
             return reader.ReadUi(text, view) && !view.elements.empty();
         }},
        {"capture",
         [](SnapshotReader& reader, const std::string& text) {
             std::optional<CaptureView> view;
             // Each optional part has to be there: a null aim puts only "aim" in the document, and
             // an unknown member inside the aim object would go unnoticed.
             return reader.ReadCapture(text, view) && view && view->aim && view->primaryPlane &&
                    view->hostHelp && !view->walls.empty();
         }},
        {"objects",
         [](SnapshotReader& reader, const std::string& text) {
             ObjectsView view;
             return reader.ReadObjects(text, view) && !view.objects.empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        SnapshotReader reader;
        EXPECT_TRUE(c.read(reader, ModuleSnapshot::Text(host.module(), c.query))) << reader.error();
        // The opposite direction of the read: it fails when the module writes a member that the
        // records do not ask for.
        EXPECT_THAT(reader.Unread(), IsEmpty()) << "members the records do not take";
    }
}

TEST_F(SnapshotReaderTest, ACaptureMemberReadsAsNullOnlyWhenTheModuleWritesNull) {
    const CaptureView before = capture.Capture();
    EXPECT_EQ(before.state, "Corners");
    // Fatal, because the lines below index the two corners.
    ASSERT_EQ(before.corners.size(), 2u);
    EXPECT_TRUE(before.corners[0].isStartingDoor);
    EXPECT_TRUE(before.corners[1].isEndingDoor);
    // Corners are placed by aiming through the camera, which rounds, so positions are compared
    // with a tolerance.
    EXPECT_NEAR(before.corners[1].position.x, 3.0, 1e-5);
    ASSERT_TRUE(before.aim.has_value());
    // The z of the last AimAtFloor(3, 2) in the fixture.
    EXPECT_NEAR(before.aim->position.z, 2.0, 1e-4);
    ASSERT_TRUE(before.primaryPlane.has_value());
    EXPECT_TRUE(before.primaryPlane->id.has_value());
    EXPECT_EQ(before.hostHelp, (HostHelp{"AIM_FEET", true}));

    // The framework takes the floor's plane away: the floor stays, without a plane to name.
    const orrin_trackable_id floor{0, 1};
    // Only the last list, the removed planes, has an entry; the two before it are empty.
    ASSERT_EQ(orrin_ar_planes_changed(host.module(), nullptr, 0, nullptr, 0, &floor, 1), ORRIN_OK);
    // The camera is tilted 30 degrees upwards, so the screen centre meets no floor and the aim
    // should turn null. The frame that follows lets the module act on both changes.
    capture.SetCamera({0.0f, 0.0f, 0.0f}, platform::Quat::Euler(-30.0f, 0.0f, 0.0f));
    capture.Frames(1);
    const CaptureView after = capture.Capture();
    ASSERT_TRUE(after.primaryPlane.has_value());
    // Null at the inner level only: the plane object is still written, and just its id is null.
    EXPECT_EQ(after.primaryPlane->id, std::nullopt);
    // The snapshot holds doubles while kFloorY is a float, and -1.2 is not exact in either, so the
    // comparison is made in float.
    EXPECT_FLOAT_EQ(static_cast<float>(after.primaryPlane->position.y), CaptureDriver::kFloorY);
    EXPECT_FALSE(after.aim.has_value()) << "looking above the horizon";

    TestHost outside;
    // This host never opened the AR capture, so the module writes null. A refused query or a
    // faulty text would also fail the test inside ModuleSnapshot, so it cannot pass for this null.
    EXPECT_EQ(ModuleSnapshot::Capture(outside.module()), std::nullopt);
}

TEST_F(SnapshotReaderTest, TextsAndPicturesReadAsNullWhereTheObjectHasNone) {
    // Builds the objects inside the module, so that they land in its scene: a panel with a label
    // and a picture as children. Each lacks something the others have, which gives every nullable
    // member both a null and a present case.
    capture.Inside([] {
        platform::SceneObject& panel = platform::SceneObject::Create("ViewPanel");
        panel.transform().SetPosition({1.0f, 2.0f, 3.0f});
        // Only the panel gets an alpha, yet 0.5 is expected of all three below: the snapshot
        // reports the alpha that results from the parents' groups.
        panel.AddComponent<platform::CanvasGroup>().SetAlpha(0.5f);
        platform::SceneObject& label =
            platform::SceneObject::Create("ViewLabel", &panel.transform());
        label.AddComponent<platform::Text>().SetText("Hello");
        platform::SceneObject& picture =
            platform::SceneObject::Create("ViewPicture", &panel.transform());
        picture.AddComponent<platform::Image>().SetSprite("Star");
        picture.AddComponent<platform::Button>().SetInteractable(false);
    });
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::optional<std::string> sprite;
        bool interactable;
        bool button;
    };
    // The panel and the label have no button and still read as interactable; only the picture's
    // disabled button turns the flag off.
    const Case cases[] = {
        {"ViewPanel", std::nullopt, std::nullopt, true, false},
        {"ViewLabel", "Hello", std::nullopt, true, false},
        {"ViewPicture", std::nullopt, "Star", false, true},
    };
    const UiView ui = capture.Ui();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<UiElement> element = ui.Find(c.name);
        ASSERT_TRUE(element.has_value());
        EXPECT_EQ(element->text, c.text);
        EXPECT_EQ(element->sprite, c.sprite);
        // 0.5 is exact in float and double, so the value survives the conversion unchanged.
        EXPECT_DOUBLE_EQ(element->alpha, 0.5);
        EXPECT_EQ(element->interactable, c.interactable);
        EXPECT_EQ(element->button, c.button);
    }

    const ObjectsView objects = ModuleSnapshot::Objects(host.module());
    const std::optional<ObjectView> panel = objects.Find("ViewPanel");
    const std::optional<ObjectView> label = objects.Find("ViewLabel");
    ASSERT_TRUE(panel.has_value());
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(panel->parent, std::nullopt);
    EXPECT_EQ(label->parent, "ViewPanel");
    // The label was given no position, so a world-space transform puts it where its parent is; a
    // local one would not show the panel's (1, 2, 3).
    EXPECT_EQ(label->position, (Vec3d{1.0, 2.0, 3.0}));
    EXPECT_EQ(label->scale, (Vec3d{1.0, 1.0, 1.0}));
    EXPECT_EQ(label->rotation, Quatd{});
}

// The same view as the module's own tests, from the simulator's reader: the simulated user acts
// on what it reads, and a member it reads wrong or not at all shows only as a user gone astray.
TEST_F(SnapshotReaderTest, TheSimulatorsViewReadsTheModuleAsTheTestsDo) {
    sim::ModuleView simulated;
    // The test runs no frame between this refresh and the reads below, so both views describe the
    // same moment and numbers can be compared exactly, without a tolerance.
    ASSERT_TRUE(simulated.Refresh(host.module()));
    // The local name hides the fixture's driver from here on, which is why the driver is reached
    // through this->capture.
    const CaptureView capture = this->capture.Capture();
    const sim::CaptureView& seen = simulated.capture();
    EXPECT_TRUE(seen.present);
    EXPECT_EQ(seen.state, capture.state);
    // Fatal, since the loop indexes both lists with one counter.
    ASSERT_EQ(seen.corners.size(), capture.corners.size());
    for (size_t i = 0; i < capture.corners.size(); ++i) {
        SCOPED_TRACE(i);
        const CapturedCorner& corner = capture.corners[i];
        EXPECT_EQ(seen.corners[i].position,
                  (sim::Vec3{corner.position.x, corner.position.y, corner.position.z}));
        EXPECT_EQ(seen.corners[i].isStartingDoor, corner.isStartingDoor);
        EXPECT_EQ(seen.corners[i].isEndingDoor, corner.isEndingDoor);
    }
    // The optional is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(capture.aim.has_value());
    EXPECT_TRUE(seen.hasAim);
    EXPECT_EQ(seen.aim, (sim::Vec3{capture.aim->position.x, capture.aim->position.y,
                                   capture.aim->position.z}));
    EXPECT_EQ(seen.canCloseRoom, capture.canCloseRoom);
    ASSERT_TRUE(capture.primaryPlane.has_value());
    EXPECT_TRUE(seen.hasPrimaryPlane);
    const Vec3d floor = capture.primaryPlane->position;
    EXPECT_EQ(seen.primaryPlane, (sim::Vec3{floor.x, floor.y, floor.z}));
    ASSERT_TRUE(capture.hostHelp.has_value());
    EXPECT_TRUE(seen.hasHostHelp);
    EXPECT_EQ(seen.hostHelpType, capture.hostHelp->type);
    EXPECT_EQ(seen.hostHelpShown, capture.hostHelp->shown);

    const UiView ui = this->capture.Ui();
    // Elements are paired by index, so the two readers must agree on their order as well as their
    // number.
    ASSERT_EQ(simulated.ui().size(), ui.elements.size());
    for (size_t i = 0; i < ui.elements.size(); ++i) {
        SCOPED_TRACE(ui.elements[i].name);
        EXPECT_EQ(simulated.ui()[i].name, ui.elements[i].name);
        EXPECT_EQ(simulated.ui()[i].alpha, ui.elements[i].alpha);
        EXPECT_EQ(simulated.ui()[i].interactable, ui.elements[i].interactable);
    }
}

// A text that does not read as documented names its first member at fault.
TEST(SnapshotReaderTextTest, AMemberMissingOrOfAnotherTypeIsNamed) {
    constexpr const char* kUi =
        R"({"ui":[{"name":"OkButton","text":"OK","alpha":1.0,"interactable":true,)"
        R"("sprite":null,"button":true,"input":false}]})";
    constexpr const char* kCapture =
        R"({"state":"Corners","corners":[],"walls":[],"aim":null,"canCloseRoom":false,)"
        R"("primaryPlane":null,"undoAlpha":0.5,"hostHelp":null})";
    constexpr const char* kObjects =
        R"({"objects":[{"name":"Floor","tag":"Untagged","layer":0,)"
        R"("position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
        R"("scale":{"x":1.0,"y":1.0,"z":1.0},"parent":null}]})";
    enum class Snapshot { Ui, Capture, Objects };
    struct Case {
        Snapshot snapshot;
        const char* from;  // replaced in the snapshot's text by `to`
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {Snapshot::Ui, "", "", ""},
        {Snapshot::Ui, R"("alpha":1.0)", R"("alpha":"1.0")", "ui[0].alpha is not a number"},
        {Snapshot::Ui, R"(,"button":true)", "", "ui[0].button is missing"},
        {Snapshot::Ui, R"(,"input":false)", "", "ui[0].input is missing"},
        {Snapshot::Ui, R"("text":"OK")", R"("text":7)", "ui[0].text is neither a string nor null"},
        {Snapshot::Ui, R"({"ui":[)", R"({"ui":[})", "the text is not JSON"},
        {Snapshot::Capture, "", "", ""},
        {Snapshot::Capture, R"("aim":null)",
         R"("aim":{"position":{"x":1.0,"y":0.0,"z":1.0},"snapped":true})", "aim.green is missing"},
        {Snapshot::Capture, R"("corners":[])", R"("corners":[3])", "corners[0] is not an object"},
        {Snapshot::Capture, R"("walls":[])",
         R"("walls":[{"start":{"x":0.0,"y":0.0},"end":{"x":1.0,"y":0.0,"z":0.0},"height":2.5}])",
         "walls[0].start.z is missing"},
        {Snapshot::Capture, R"("undoAlpha":0.5)", R"("undoAlpha":null)",
         "undoAlpha is not a number"},
        {Snapshot::Capture, R"("hostHelp":null)", R"("hostHelp":true)",
         "hostHelp is neither an object nor null"},
        {Snapshot::Objects, "", "", ""},
        {Snapshot::Objects, R"("layer":0)", R"("layer":0.5)", "objects[0].layer is not an integer"},
        {Snapshot::Objects, R"(,"w":1.0)", "", "objects[0].rotation.w is missing"},
    };
    for (const Case& c : cases) {
        std::string text = c.snapshot == Snapshot::Ui        ? kUi
                           : c.snapshot == Snapshot::Capture ? kCapture
                                                             : kObjects;
        if (*c.from != '\0') {
            ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
            text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        }
        SCOPED_TRACE(text);
        SnapshotReader reader;
        UiView ui;
        std::optional<CaptureView> capture;
        ObjectsView objects;
        const bool read = c.snapshot == Snapshot::Ui        ? reader.ReadUi(text, ui)
                          : c.snapshot == Snapshot::Capture ? reader.ReadCapture(text, capture)
                                                            : reader.ReadObjects(text, objects);
        EXPECT_EQ(read, *c.error == '\0');
        EXPECT_THAT(reader.error(), ::testing::StartsWith(c.error));
    }
}

}  // namespace
}  // namespace orrin::testing
