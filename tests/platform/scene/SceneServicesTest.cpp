#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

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
    EXPECT_EQ(player.SendMessage("Receiver", "OnMessage", "hello"), Player::Delivery::Delivered);
    EXPECT_EQ(player.SendMessage("Receiver", "Other", "x"), Player::Delivery::NoOperation);
    EXPECT_EQ(player.SendMessage("Nobody", "OnMessage", "x"), Player::Delivery::NoObject);

    object.SetActive(false);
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
        target.CreateObject("Label", &root.transform()).AddComponent<Text>();
        return root;
    });
    SceneObject* first = player.Instantiate("Marker");
    SceneObject* second = player.Instantiate("Marker", &first->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->transform().parent(), &first->transform());
    EXPECT_EQ(wokenWithChild, 2);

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
    EXPECT_EQ(player.FindObjectsWithTag("Corner").size(), 2u);
    EXPECT_TRUE(hidden.CompareTag("Corner"));
}

TEST_F(SceneServicesTest, LayersByNameAndNumber) {
    SceneObject& object = scene().CreateObject("wall");
    EXPECT_EQ(object.layer(), Layers::kDefault);
    EXPECT_TRUE(object.SetLayer("WallHeightPlane"));
    EXPECT_EQ(Layers::LayerToName(object.layer()), "WallHeightPlane");
    EXPECT_FALSE(object.SetLayer("NoSuchLayer"));
    EXPECT_EQ(Layers::LayerToName(object.layer()), "WallHeightPlane");
    object.SetLayer(12);
    EXPECT_EQ(object.layer(), 12);
    for (const char* name :
         {"WallHeightPlane", "DetectedObject", "AiDetectedCorner", "ArWallPlane", "ArPlane"}) {
        int layer = Layers::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        EXPECT_NE(layer, 12) << name;
        EXPECT_EQ(Layers::MaskOf(name), 1u << layer) << name;
    }
}

TEST_F(SceneServicesTest, ComponentsAreFoundOnTheObjectAndInParents) {
    SceneObject& parent = scene().CreateObject("parent");
    Text& text = parent.AddComponent<Text>();
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    EXPECT_EQ(child.GetComponent<Text>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<Text>(), &text);
    EXPECT_EQ(parent.GetComponentInChildren<Text>(), &text);
    EXPECT_EQ(player.FindObjectOfType<Text>(), &text);
}

}  // namespace
}  // namespace orrin::platform
