/*
 * Checks the path from a key to visible text: maps arrive through Init, GetString reads them, and
 * labels show the result. A label reads its text when it first wakes and refreshes when the first
 * non-empty map arrives, so the order of waking, disabling and Init decides what it shows. The
 * last test goes the other way and records which keys the service requests from the host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/EventManager.h"
#include "bridge/TranslationService.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"
#include "ui/TranslatableComponent.h"

namespace orrin {
namespace {

using Veranto::Tools::TranslationService;

class TranslationServiceTest : public testing::EngineFixture {
protected:
    // Both components exist before a test makes its labels, because a waking label reads its text
    // and subscribes at once.
    TranslationServiceTest() {
        scene().CreateObject("EventManager").AddComponent<EventManager>();
        service = &scene().CreateObject("TranslationService").AddComponent<TranslationService>();
    }

    platform::Text& Label(const std::string& key) {
        platform::SceneObject& object = scene().CreateObject("Label " + key);
        // On an active object AddComponent would wake the label straight away, before StringRes is
        // set, and it would read the wrong key.
        object.SetActive(false);  // wire the key before it wakes, as a scene would
        platform::Text& text = object.AddComponent<platform::Text>();
        object.AddComponent<TranslatableComponent>().StringRes = key;
        object.SetActive(true);
        return text;
    }

    TranslationService* service = nullptr;
};

TEST_F(TranslationServiceTest, KeyWithoutTextReadsAsItself) {
    EXPECT_EQ(service->GetString("ar_help_aim_on_floor"), "ar_help_aim_on_floor");
    service->Init({{"other", "Other"}});
    EXPECT_EQ(service->GetString("ar_help_aim_on_floor"), "ar_help_aim_on_floor");
    EXPECT_EQ(service->GetString("other"), "Other");
}

TEST_F(TranslationServiceTest, PlaceholderIsReplacedByOurOwnCodeOnly) {
    // Each exact {0} is replaced, also when it occurs twice. Doubled braces are no escape: in
    // {{0}} the inner {0} becomes x and the outer pair stays, giving {x}. {0:000} is not an exact
    // match, so it is left alone, as are {1} and the percent signs.
    service->Init({{"distance", "Move {0} closer, {0}!"},
                   {"braces", "Keeps {1} and {{0}} as written"},
                   {"format", "%s %n {0:000}"}});
    struct Case {
        const char* key;
        const char* arg;
        const char* expected;
    };
    const Case cases[] = {
        {"distance", "1.5 m", "Move 1.5 m closer, 1.5 m!"},
        {"braces", "x", "Keeps {1} and {x} as written"},
        {"format", "7", "%s %n {0:000}"},
        {"missing", "7", "missing"},  // untranslated: the key, unformatted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(service->GetString(c.key, c.arg), c.expected) << c.key;
    }
    EXPECT_EQ(service->GetString("distance", 3), "Move 3 closer, 3!");
}

TEST_F(TranslationServiceTest, LaterMapOnlyFillsGapsAndDoesNotRefreshLabels) {
    platform::Text& a = Label("a");
    service->Init({{"a", "A"}});
    EXPECT_EQ(a.text(), "A");

    // The merge keeps existing entries, so "X" is dropped and "a" still reads "A", while "b" is
    // new and gets added.
    service->Init({{"a", "X"}, {"b", "B"}});
    EXPECT_EQ(service->GetString("a"), "A");
    EXPECT_EQ(service->GetString("b"), "B");
    platform::Text& b = Label("b");  // made after: it reads the merged map when it wakes
    EXPECT_EQ(b.text(), "B");
}

TEST_F(TranslationServiceTest, EmptyFirstMapIsReplacedAndLabelsRefresh) {
    platform::Text& label = Label("a");
    EXPECT_EQ(label.text(), "a");
    // An empty map does not count as the first one. The next Init therefore still replaces it and
    // refreshes the labels that are already awake.
    service->Init({});
    service->Init({{"a", "A"}});
    EXPECT_EQ(label.text(), "A");
}

TEST_F(TranslationServiceTest, LabelDisabledWhileTheMapArrivesKeepsShowingTheKey) {
    platform::Text& label = Label("a");
    // A disabled label is not subscribed, so it misses the refresh. Its text was read on first
    // waking, and enabling it again does not repeat that read.
    label.gameObject().SetActive(false);
    service->Init({{"a", "A"}});
    label.gameObject().SetActive(true);  // subscribes again, does not refresh
    EXPECT_EQ(label.text(), "a");
}

TEST_F(TranslationServiceTest, OnlyTheFirstServiceStays) {
    auto& second = scene().CreateObject("Second").AddComponent<TranslationService>();
    // The duplicate is already destroyed when AddComponent returns, and the static instance still
    // points to the one made by the fixture.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(TranslationService::Instance(), service);
}

TEST_F(TranslationServiceTest, RequestAddsEverySymbolKeyAndASecondRequestAddsThemAgain) {
    service->TranslationStrings = std::make_shared<TranslationStrings>();
    service->TranslationStrings->ListKeysToLoad = {"ar_exit_confirm_message"};
    auto doors = std::make_shared<CatalogItems>();
    doors->ListCatalogItems = {{"single", "", false, false}, {"sliding", "", true, false}};
    service->ListCatalogs = {doors};

    testing::RecordingNativeInterface host;
    service->OnOrrinLoaded(host);
    service->OnOrrinLoaded(host);
    ASSERT_EQ(host.keyRequests.size(), 2u);
    // The listed keys come first, then one key per catalogue item, built from SYMBOL_ and the
    // item's first field, in catalogue order.
    EXPECT_EQ(host.keyRequests[0], (std::vector<std::string>{"ar_exit_confirm_message",
                                                             "SYMBOL_single", "SYMBOL_sliding"}));
    // Symbol keys are appended to the stored list and not removed again, so the second request
    // holds 1 + 2 + 2 = 5 keys.
    EXPECT_EQ(host.keyRequests[1].size(), 5u);
}

}  // namespace
}  // namespace orrin
