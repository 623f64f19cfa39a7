/*
 * Checks component lookup by type: asking for a class finds instances of it and of classes derived
 * from it, across inheritance shapes that differ in how they join the type system. The
 * static_asserts pin the type records at compile time, and the tests then add components to scene
 * objects and compare the addresses that lookups return. Lookups on an object, its parents, its
 * children and the whole player must agree on what counts as present.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// A small family of components: a joined base, a class in between that never joined, joined
// and final leaves, a leaf whose component part sits behind another base, and a controller
// that joins through a template base naming it.
class Shape : public Component {
    ORRIN_COMPONENT_TYPE(Shape)
};
class Polygon : public Shape {};
class Square : public Polygon {
    ORRIN_COMPONENT_TYPE(Square)
};
// Circle joins nothing, yet a lookup for it must still work. Being final, it has no derived
// classes that such a lookup could miss.
class Circle final : public Shape {};
struct Grip {
    virtual ~Grip() = default;
    int strength = 3;
};
// Grip is the first base and holds data of its own, so the Shape part cannot share its address and
// a lookup has to return a properly adjusted pointer.
class Dial : public Grip, public Shape {
    ORRIN_COMPONENT_TYPE(Dial)
};
class Label : public Component {
    ORRIN_COMPONENT_TYPE(Label)
};
// The macro is given T, the derived class, so Clock joins through its base without a macro of its
// own, and Controller adds no level: Clock has depth 1.
template <class T>
class Controller : public Component {
    ORRIN_COMPONENT_TYPE(T)
};
class Clock : public Controller<Clock> {};

static_assert(componentTypeOf<Square>.depth == 2,
              "Polygon did not join, so Square sits under Shape");
// The chain is indexed by depth: Shape stands at 1, and Square at 2 because Polygon adds no level
// between them.
static_assert(componentTypeOf<Polygon>.chain[1] == &componentTypeOf<Shape>);
static_assert(componentTypeOf<Clock>.depth == 1);

class ComponentTypeTest : public testing::EngineFixture {};

TEST_F(ComponentTypeTest, ALookupFindsTheClassAskedForAndWhatDerivesFromIt) {
    struct Case {
        const char* added;
        // The lambdas spell out Component& as their return type because a deduced one would return
        // by value, and the checks need the address of the stored component.
        std::function<Component&(SceneObject&)> add;
        bool shape, square, circle, dial, label, clock;
    };
    const std::vector<Case> cases = {
        {"Shape", [](SceneObject& o) -> Component& { return o.AddComponent<Shape>(); }, true, false,
         false, false, false, false},
        {"Polygon", [](SceneObject& o) -> Component& { return o.AddComponent<Polygon>(); }, true,
         false, false, false, false, false},
        {"Square", [](SceneObject& o) -> Component& { return o.AddComponent<Square>(); }, true,
         true, false, false, false, false},
        {"Circle", [](SceneObject& o) -> Component& { return o.AddComponent<Circle>(); }, true,
         false, true, false, false, false},
        {"Dial", [](SceneObject& o) -> Component& { return o.AddComponent<Dial>(); }, true, false,
         false, true, false, false},
        {"Label", [](SceneObject& o) -> Component& { return o.AddComponent<Label>(); }, false,
         false, false, false, true, false},
        {"Clock", [](SceneObject& o) -> Component& { return o.AddComponent<Clock>(); }, false,
         false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        SceneObject& object = scene().CreateObject(c.added);
        const Component& added = c.add(object);
        // Both sides are compared as Component pointers, so the conversion evens out differing
        // base offsets. A lookup that finds nothing gives null, which never equals the added
        // component.
        auto found = [&added](const Component* component) { return component == &added; };
        EXPECT_TRUE(found(object.GetComponent<Component>()));
        EXPECT_EQ(found(object.GetComponent<Shape>()), c.shape);
        EXPECT_EQ(found(object.GetComponent<Square>()), c.square);
        EXPECT_EQ(found(object.GetComponent<Circle>()), c.circle);
        EXPECT_EQ(found(object.GetComponent<Dial>()), c.dial);
        EXPECT_EQ(found(object.GetComponent<Label>()), c.label);
        EXPECT_EQ(found(object.GetComponent<Clock>()), c.clock);
        object.Destroy();
    }
}

TEST_F(ComponentTypeTest, TheAnswerPointsAtTheWholeComponentWhereItsBasesAreLaidOutApart) {
    SceneObject& object = scene().CreateObject("dial");
    Dial& dial = object.AddComponent<Dial>();
    Dial* found = object.GetComponent<Dial>();
    ASSERT_EQ(found, &dial);
    EXPECT_EQ(found->strength, 3);
    EXPECT_EQ(object.GetComponent<Shape>(), static_cast<Shape*>(&dial));
}

TEST_F(ComponentTypeTest, LookupsForABaseKeepTheOrderAndSkipWhatIsGone) {
    SceneObject& root = scene().CreateObject("root");
    root.AddComponent<Label>();
    Square& gone = root.AddComponent<Square>();
    Circle& circle = root.AddComponent<Circle>();
    SceneObject& child = scene().CreateObject("child", &root.transform());
    Dial& dial = child.AddComponent<Dial>();
    SceneObject& hidden = scene().CreateObject("hidden", &root.transform());
    hidden.AddComponent<Square>();
    hidden.SetActive(false);
    // No frame runs between this call and the lookups, so a destroyed component must vanish from
    // them at once.
    SceneObject::Destroy(gone);

    // Label is not a Shape and the Square is gone, which leaves the Circle as the first match on
    // root.
    EXPECT_EQ(root.GetComponent<Shape>(), &circle);
    // The search goes upwards from child through root, whose Square is gone. The Square on hidden
    // belongs to a sibling and is not on that path.
    EXPECT_EQ(child.GetComponentInParent<Square>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<Circle>(), &circle);
    EXPECT_EQ(root.GetComponentInChildren<Dial>(), &dial);
    std::vector<Shape*> shapes;
    root.GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&circle, &dial}));
    shapes.clear();
    // Including inactive objects adds the Square on hidden to the Circle and the Dial, which makes
    // three; the destroyed Square still does not count.
    root.GetComponentsInChildren(shapes, true);
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(player.FindObjectOfType<Square>(), nullptr) << "only an inactive one is left";
    EXPECT_EQ(player.FindObjectOfType<Shape>(), &circle);
}

}  // namespace
}  // namespace orrin::platform
