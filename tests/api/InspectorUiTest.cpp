// The "ui" answer keeps what it wrote between answers; every change to what it reads must still
// show. Each case runs its steps on two identical interfaces: one answered before and after every
// step, one answered only once at the end, from nothing kept. Both answers must match to the byte.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "api/Inspector.h"
#include "platform/host/HostBridge.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orrin::api {
namespace {

using platform::Button;
using platform::CanvasGroup;
using platform::Image;
using platform::SceneObject;
using platform::Text;

// A panel with a canvas group over a label, an icon and a button with its caption, and an object
// with no interface part.
struct Interface {
    // The order of the first three members matters. The player is built with the host, and the
    // scope with the player, and they are destroyed the other way round. The scope keeps this
    // player current for the whole life of the interface, which is why the tests put two
    // interfaces into separate blocks, one after the other.
    platform::NullHostBridge host;
    platform::Player player{platform::PlayerSettings{}, host};
    platform::Player::Scope scope{player};
    SceneObject* panel = nullptr;
    SceneObject* label = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* ok = nullptr;
    SceneObject* plain = nullptr;

    // Registering only hands over the function that builds the scene; the pointers are filled when
    // the scene is loaded, before the constructor ends. The function captures this object's
    // address, so an interface must stay where it was made.
    Interface() {
        player.RegisterScene(0, "Ui", [this](platform::Scene& scene) {
            panel = &scene.CreateObject("Panel");
            panel->AddComponent<CanvasGroup>();
            label = &scene.CreateObject("Label", &panel->transform());
            label->AddComponent<Text>().SetText("One");
            icon = &scene.CreateObject("Icon", &panel->transform());
            icon->AddComponent<Image>().SetSprite("star");
            ok = &scene.CreateObject("Ok", &panel->transform());
            ok->AddComponent<Button>();
            scene.CreateObject("Caption", &ok->transform()).AddComponent<Text>().SetText("OK");
            plain = &scene.CreateObject("Plain", &panel->transform());
        });
        player.LoadScene(0);
    }

    // The writer is new for each answer, so whatever is kept from one answer to the next is not in
    // here.
    std::string Answer() {
        platform::JsonWriter out;
        EXPECT_TRUE(Inspector::Answer(player, "ui", out));
        return out.str();
    }
};

TEST(InspectorUiAnswerTest, ListsEveryElementInSceneOrderWithWhatTheUserSees) {
    Interface ui;
    const std::string element =
        R"(,"interactable":true,"sprite":null,"button":false,"input":false})";
    EXPECT_EQ(
        ui.Answer(),
        R"({"ui":[{"name":"Panel","text":null,"alpha":1.0)" + element +
            R"(,{"name":"Label","text":"One","alpha":1.0)" + element +
            R"(,{"name":"Icon","text":null,"alpha":1.0,"interactable":true,"sprite":"star","button":false,"input":false})"
            R"(,{"name":"Ok","text":null,"alpha":1.0,"interactable":true,"sprite":null,"button":true,"input":false})"
            R"(,{"name":"Caption","text":"OK","alpha":1.0)" +
            element + "]}");

    ui.panel->GetComponent<CanvasGroup>()->SetAlpha(0.3f);
    ui.label->GetComponent<Text>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    const std::string answer = ui.Answer();
    EXPECT_NE(answer.find(R"({"name":"Panel","text":null,"alpha":0.3,)"), std::string::npos);
    EXPECT_NE(answer.find(R"({"name":"Label","text":"One","alpha":0.15,)"), std::string::npos)
        << "the text's own alpha times the group's: " << answer;
}

// The steps run in the order given, and on the kept interface an answer is made after each one. A
// case needs several steps only when what an earlier answer left behind matters.
struct Case {
    const char* name;
    std::vector<std::function<void(Interface&)>> steps;
};

// GoogleTest finds this function by its name and argument type and prints the case's name in a
// failure, where it would otherwise print the raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class InspectorUiTest : public ::testing::TestWithParam<Case> {};

TEST_P(InspectorUiTest, AnAnswerAfterAChangeIsTheAnswerMadeFromNothing) {
    std::string before;
    // Overwritten after every step, so only the last answer is compared. The earlier ones are
    // still needed: they leave behind the kept text that the next change must replace correctly.
    std::string kept;
    {
        Interface ui;
        before = ui.Answer();
        for (const auto& step : GetParam().steps) {
            step(ui);
            kept = ui.Answer();
        }
    }
    std::string fresh;
    {
        // A second interface goes through the same steps without being asked in between, so its
        // only answer cannot rest on anything kept.
        Interface ui;
        for (const auto& step : GetParam().steps) {
            step(ui);
        }
        fresh = ui.Answer();
    }
    EXPECT_EQ(kept, fresh);
    // Without this a case could pass because nothing happened at all. It is also why the case that
    // hides and shows the panel goes on to hide the icon: after the first two steps the answer is
    // the same as at the start.
    EXPECT_NE(kept, before) << "the case changes nothing the answer shows";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InspectorUiTest,
    ::testing::Values(
        Case{"text", {[](Interface& ui) { ui.label->GetComponent<Text>()->SetText("Two"); }}},
        Case{"text of the last element", {[](Interface& ui) {
                 // The first child of Ok is Caption, the last element in the answer. Its new text
                 // has the same length as the old one, so a check by length would miss the change.
                 ui.ok->transform().GetChild(0)->gameObject().GetComponent<Text>()->SetText("Go");
             }}},
        Case{"texts changing back and forth",
             {[](Interface& ui) { ui.label->GetComponent<Text>()->SetText("A longer text"); },
              [](Interface& ui) { ui.icon->GetComponent<Image>()->SetSprite("moon"); },
              [](Interface& ui) { ui.label->GetComponent<Text>()->SetText("Two"); }}},
        Case{"text colour", {[](Interface& ui) {
                 // Only the alpha of the colour appears in the answer, so the label goes from 1.0
                 // to 0.5.
                 ui.label->GetComponent<Text>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
             }}},
        Case{"sprite", {[](Interface& ui) { ui.icon->GetComponent<Image>()->SetSprite("moon"); }}},
        Case{"sprite cleared",
             {[](Interface& ui) { ui.icon->GetComponent<Image>()->SetSprite(""); }}},
        Case{"button",
             {[](Interface& ui) { ui.ok->GetComponent<Button>()->SetInteractable(false); }}},
        Case{"group alpha",
             {[](Interface& ui) { ui.panel->GetComponent<CanvasGroup>()->SetAlpha(0.25f); }}},
        Case{"group interactable", {[](Interface& ui) {
                 // The setting is made on the group but concerns the elements below it as well, so
                 // more than the panel's own entry has to be written anew.
                 ui.panel->GetComponent<CanvasGroup>()->SetInteractable(false);
             }}},
        Case{"name", {[](Interface& ui) { ui.label->SetName("Title"); }}},
        Case{"element hidden", {[](Interface& ui) { ui.icon->SetActive(false); }}},
        Case{"element shown again",
             {[](Interface& ui) { ui.panel->SetActive(false); },
              [](Interface& ui) { ui.panel->SetActive(true); },
              [](Interface& ui) { ui.icon->SetActive(false); }}},
        Case{"element destroyed", {[](Interface& ui) { ui.icon->Destroy(); }}},
        Case{"part destroyed",
             {[](Interface& ui) { SceneObject::Destroy(*ui.label->GetComponent<Text>()); }}},
        Case{"part added", {[](Interface& ui) { ui.plain->AddComponent<Image>(); }}},
        Case{"element made", {[](Interface& ui) {
                 // The new object has no parent and stands beside the panel, so it extends the
                 // answer at the top level of the scene.
                 ui.player.activeScene()->CreateObject("Late").AddComponent<Text>().SetText("!");
             }}},
        Case{"another scene", {[](Interface& ui) {
                 // Everything the first answer listed is gone after this, and the only element
                 // left is one that no earlier answer has seen. The pointers in the interface
                 // belong to the first scene and must not be used in a step after the load.
                 ui.player.RegisterScene(1, "Other", [](platform::Scene& scene) {
                     scene.CreateObject("Only").AddComponent<Text>();
                 });
                 ui.player.LoadScene(1);
                 ui.player.CollectGarbage();
             }}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "text of the
        // last element" becomes "text_of_the_last_element". Two cases must not share a name.
        std::string name = info.param.name;
        for (char& c : name) {
            c = (c == ' ') ? '_' : c;
        }
        return name;
    });

}  // namespace
}  // namespace orrin::api
