/*
 * Exercises the services through which code reaches objects and components without holding a
 * pointer: messages by object and operation name, templates, tags, layers and component searches.
 * The tests build small scenes, call the player, the layer table or an object, and check both the
 * hit and the way a miss is reported. Activity matters for messages and tag searches, which pass
 * over inactive objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// Exposes its operation from Awake(), so it can be reached by name only after it has woken. The
// text is stored before the result is chosen, so even an "unreadable" message overwrites the
// previous one.
class Receiver : public Component {
public:
    std::string received;

protected:
    void Awake() override {
        ExposeOperation("OnMessage", [this](std::string_view text) {
            received = text;
            return text == "unreadable" ? OperationResult::Unreadable : OperationResult::Done;
        });
    }
};

class SceneServicesTest : public testing::EngineFixture {};

TEST_F(SceneServicesTest, MessagesReachANamedOperationOfAnActiveObject) {
    SceneObject& object = scene().CreateObject("Receiver");
    Receiver& receiver = object.AddComponent<Receiver>();

    EXPECT_EQ(player.SendMessage("Receiver", "OnMessage", "hello"), Player::Delivery::Delivered);
    EXPECT_EQ(receiver.received, "hello");
    EXPECT_EQ(player.SendMessage("Receiver", "OnMessage", "unreadable"),
              Player::Delivery::Unreadable);
    // An unreadable message does not put the operation out of use; the next one is delivered as
    // usual.
    EXPECT_EQ(player.SendMessage("Receiver", "OnMessage", "hello"), Player::Delivery::Delivered);
    EXPECT_EQ(player.SendMessage("Receiver", "Other", "x"), Player::Delivery::NoOperation);
    EXPECT_EQ(player.SendMessage("Nobody", "OnMessage", "x"), Player::Delivery::NoObject);

    object.SetActive(false);
    // An inactive object counts as absent, so the answer is NoObject and not NoOperation, and the
    // component keeps the last text it received.
    EXPECT_EQ(player.SendMessage("Receiver", "OnMessage", "late"), Player::Delivery::NoObject);
    EXPECT_EQ(receiver.received, "hello");
}

TEST_F(SceneServicesTest, TemplatesBuildFreshTreesThatWakeOnceComplete) {
    int wokenWithChild = 0;
    class Wiring : public Component {
    public:
        explicit Wiring(int& counter) : counter_(counter) {}

    protected:
        void Awake() override {
            // Counts a wake only if the "Label" child is already there, which makes the counter a
            // measure of complete trees.
            if (transform().Find("Label") != nullptr) {
                ++counter_;
            }
        }

    private:
        int& counter_;
    };
    player.RegisterTemplate("Marker", [&](Scene& target, Transform* parent) -> SceneObject& {
        SceneObject& root = target.CreateObject("Marker", parent);
        root.AddComponent<Wiring>(wokenWithChild);
        // The label is created after Wiring was added. The count can reach 2 only if waking waits
        // until the builder has finished.
        target.CreateObject("Label", &root.transform()).AddComponent<Text>();
        return root;
    });
    SceneObject* first = player.Instantiate("Marker");
    SceneObject* second = player.Instantiate("Marker", &first->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->transform().parent(), &first->transform());
    // One count per tree: the nested second instance has its own label and its own Wiring.
    EXPECT_EQ(wokenWithChild, 2);

    // An unknown template gives null and one reported error.
    EXPECT_EQ(player.Instantiate("Unknown"), nullptr);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

TEST_F(SceneServicesTest, TagsFindActiveObjects) {
    scene().CreateObject("a").SetTag("Corner");
    scene().CreateObject("b").SetTag("Corner");
    SceneObject& hidden = scene().CreateObject("c");
    hidden.SetTag("Corner");
    hidden.SetActive(false);
    scene().CreateObject("d").SetTag("Wall");
    // Three objects carry "Corner", but the inactive one is left out of the search. It keeps its
    // tag, as CompareTag shows.
    EXPECT_EQ(player.FindObjectsWithTag("Corner").size(), 2u);
    EXPECT_TRUE(hidden.CompareTag("Corner"));
}

TEST_F(SceneServicesTest, LayersByNameAndNumber) {
    ASSERT_TRUE(Layers::Register(20, "Shelves"));
    SceneObject& object = scene().CreateObject("shelf");
    EXPECT_EQ(object.layer(), Layers::kDefault);
    EXPECT_TRUE(object.SetLayer("Shelves"));
    EXPECT_EQ(object.layer(), 20);
    EXPECT_EQ(Layers::LayerToName(object.layer()), "Shelves");
    // A mask has the one bit of its layer number set: layer 20 gives 1 << 20, which is 1048576.
    EXPECT_EQ(Layers::MaskOf("Shelves"), 1u << 20);
    // A failed change by name leaves the object on the layer it had.
    EXPECT_FALSE(object.SetLayer("NoSuchLayer"));
    EXPECT_EQ(object.layer(), 20);
    // Setting by number does not need a named layer; 25 is accepted and its name reads as empty.
    object.SetLayer(25);
    EXPECT_EQ(object.layer(), 25);
    EXPECT_EQ(Layers::LayerToName(25), "");
    // An unknown name gives a mask without bits, so it selects no layer.
    EXPECT_EQ(Layers::MaskOf("NoSuchLayer"), 0u);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast);
    EXPECT_EQ(Layers::NameToLayer("UI"), Layers::kUi);
}

TEST_F(SceneServicesTest, NamingALayerKeepsTheTableConsistent) {
    ASSERT_TRUE(Layers::Register(21, "Lamps"));
    struct Case {
        int layer;
        const char* name;
        bool named;
    };
    // The cases share one table and run in order. "Chairs" is refused the first time and so
    // remains a free name, which means the later "Chairs" cases fail because of their layer
    // number. Layer 22 likewise stays unnamed, so its last case fails because of the empty name.
    const Case cases[] = {
        {21, "Lamps", true},             // the same name again, as a scene built twice does
        {21, "Chairs", false},           // a layer keeps its first name
        {22, "Lamps", false},            // a name stays on one layer
        {Layers::kUi, "Chairs", false},  // the engine's own layers keep theirs
        {-1, "Chairs", false},
        {Layers::kCount, "Chairs", false},
        {22, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layer << " " << c.name);
        EXPECT_EQ(Layers::Register(c.layer, c.name), c.named);
    }
    EXPECT_EQ(Layers::NameToLayer("Lamps"), 21);
    // Not one of the refused attempts may have left "Chairs" behind, and -1 is the answer for an
    // unknown name.
    EXPECT_EQ(Layers::NameToLayer("Chairs"), -1);
    EXPECT_EQ(Layers::LayerToName(22), "");
    EXPECT_EQ(Layers::LayerToName(Layers::kUi), "UI");
}

TEST_F(SceneServicesTest, ComponentsAreFoundOnTheObjectAndInParents) {
    SceneObject& parent = scene().CreateObject("parent");
    Text& text = parent.AddComponent<Text>();
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    EXPECT_EQ(child.GetComponent<Text>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<Text>(), &text);
    // The search in children includes the object itself; the child has no Text, so the hit is the
    // parent's own.
    EXPECT_EQ(parent.GetComponentInChildren<Text>(), &text);
    EXPECT_EQ(player.FindObjectOfType<Text>(), &text);
}

}  // namespace
}  // namespace orrin::platform
