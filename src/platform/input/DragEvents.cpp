#include "platform/input/DragEvents.h"

#include <cmath>
#include <string>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {
DragEventsState& State(Player& player) {
    DragEventsState& state = player.Statics<DragEventsState>();
    std::erase_if(state.drags, [](const DragEventsState::Drag& drag) { return !drag.target; });
    return state;
}

DragEventsState::Drag* Find(DragEventsState& state, const SceneObject& target) {
    for (DragEventsState::Drag& drag : state.drags) {
        if (drag.target.get() == &target) {
            return &drag;
        }
    }
    return nullptr;
}

const char* PhaseName(DragPhase phase) {
    switch (phase) {
        case DragPhase::Begin:
            return "begin";
        case DragPhase::Drag:
            return "drag";
        case DragPhase::End:
            return "end";
    }
    return "unknown";
}
}  // namespace

int DragEvents::Send(SceneObject& target, DragPhase phase, Vec2 position) {
    Player& player = target.player();
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        player.LogError("Drag " + std::string(PhaseName(phase)) + " on " + target.name() +
                        " refused: the position is not a number");
        return -1;
    }
    DragEventsState& state = State(player);
    PointerEventData event{position, Vec2::zero(), position};
    DragEventsState::Drag* drag = Find(state, target);
    if (phase == DragPhase::Begin) {
        // A second begin without an end (a lost end event) starts the drag afresh.
        if (drag == nullptr) {
            state.drags.push_back({Ref<SceneObject>(target), position, position});
        } else {
            *drag = {Ref<SceneObject>(target), position, position};
        }
    } else {
        if (drag == nullptr) {
            player.LogError("Drag " + std::string(PhaseName(phase)) + " on " + target.name() +
                            " refused: no drag has begun there");
            return -1;
        }
        event.delta = position - drag->lastPosition;
        event.pressPosition = drag->pressPosition;
        drag->lastPosition = position;
        if (phase == DragPhase::End) {
            std::erase_if(state.drags, [&target](const DragEventsState::Drag& entry) {
                return entry.target.get() == &target;
            });
        }
    }

    if (target.IsDestroyed() || !target.activeInHierarchy()) {
        return 0;
    }
    // Handlers may add, remove or destroy components while they run: collect first.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target.components()) {
        if (component->dragHandler() != nullptr && component->isActiveAndEnabled()) {
            handlers.emplace_back(component.get());
        }
    }
    int called = 0;
    for (const Ref<Component>& handler : handlers) {
        Component* component = handler.get();
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        IDragHandler* receiver = component->dragHandler();
        switch (phase) {
            case DragPhase::Begin:
                receiver->OnBeginDrag(event);
                break;
            case DragPhase::Drag:
                receiver->OnDrag(event);
                break;
            case DragPhase::End:
                receiver->OnEndDrag(event);
                break;
        }
        ++called;
    }
    return called;
}

bool DragEvents::IsDragging(const SceneObject& target) {
    return Find(State(target.player()), target) != nullptr;
}

}  // namespace orrin::platform
