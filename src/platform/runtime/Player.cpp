/*
 * Drives scenes and their components through frames and answers lookups and messages by walking
 * the open scenes. An enabled component waits in starts_ until its Start has run, then moves to
 * the update lists it wants; disabling takes it off all of them. Destroyed objects and replaced
 * scenes stay in memory until CollectGarbage, which must not run inside a phase because it shifts
 * the list indices. The current player is kept per thread and set by Scope.
 */
#include "platform/runtime/Player.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

namespace orrin::platform {

namespace {
thread_local Player* currentPlayer = nullptr;
}  // namespace

Player::Player(PlayerSettings settings, HostBridge& host)
    : settings_(std::move(settings)), host_(host) {
    workers_.SetWaitForEachJob(settings_.deterministicFileWork);
}

Player::~Player() {
    // Code that runs during the teardown may call Current, which aborts without a Scope. The Scope
    // ends with this body, so scenes, steps and statics are emptied here rather than left to the
    // member destructors.
    Scope scope(*this);
    frameSystems_.clear();  // systems live in the statics, which go last
    // Pending file writes finish first: a host may have been promised their files.
    workers_.Drain();
    scheduler_.Clear();
    for (auto& scene : scenes_) {
        scene->DestroyAll();
    }
    scenes_.clear();
    retiredScenes_.clear();
    starts_.Clear();
    updates_.Clear();
    lateUpdates_.Clear();
    pendingActivation_.clear();
    // The latest first: what was made later may lean on what was there before it.
    while (!staticsMade_.empty()) {
        // The holder leaves its slot and the order list before it is destroyed. If its destructor
        // asks for a static that is already gone, Statics makes a new one and records it, and this
        // loop destroys that one too.
        std::unique_ptr<HolderBase> holder = std::move(statics_[staticsMade_.back()]);
        staticsMade_.pop_back();
        holder.reset();
    }
    statics_.clear();
}

size_t Player::NextStaticsIndex() {
    // Players on other threads may be taking numbers at the same time.
    static std::atomic<size_t> next{0};
    // Relaxed order is enough: the numbers only have to be unique, and no other data is passed
    // between threads through them.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Player::MakeStatics(size_t index, std::unique_ptr<HolderBase> holder) {
    if (index >= statics_.size()) {
        // Numbers are shared by the whole process, so a player may skip some: index 5 with two
        // slots grows the vector to six and leaves slots 2 to 4 null.
        statics_.resize(index + 1);
    }
    statics_[index] = std::move(holder);
    // The holder is built before this call, so a static whose constructor asks for another is
    // recorded after it, and is destroyed before it.
    staticsMade_.push_back(index);
}

Player& Player::Current() {
    // Engine code only runs inside a Scope; reaching here without one is a programming error
    // that must not pass silently.
    if (currentPlayer == nullptr) {
        std::abort();
    }
    return *currentPlayer;
}

Player* Player::TryCurrent() {
    return currentPlayer;
}

// Scopes nest: each one remembers the player it displaced and puts it back, so they must end in
// reverse order on the thread that opened them.
Player::Scope::Scope(Player& player) : previous_(currentPlayer) {
    currentPlayer = &player;
}

Player::Scope::~Scope() {
    currentPlayer = previous_;
}

// --- scenes ------------------------------------------------------------------------------------

void Player::RegisterScene(int index, std::string name, SceneBuilder builder) {
    sceneBuilders_[index] = {std::move(name), std::move(builder)};
}

bool Player::LoadScene(int index) {
    // Looked up before anything is torn down, so an unknown index leaves the open scenes as they
    // are.
    auto found = sceneBuilders_.find(index);
    if (found == sceneBuilders_.end()) {
        LogError("Scene " + std::to_string(index) + " cannot be loaded: no such scene.");
        return false;
    }
    for (auto& scene : scenes_) {
        scene->DestroyAll();
        retiredScenes_.push_back(std::move(scene));
    }
    scenes_.clear();
    // The scene joins the list before its builder runs, so activeScene and a parentless
    // Instantiate inside the builder already refer to it.
    scenes_.push_back(std::make_unique<Scene>(*this, index, found->second.first));
    Scene& loaded = *scenes_.back();
    BeginDeferredActivation();
    found->second.second(loaded);
    EndDeferredActivation();
    return true;
}

// --- templates ---------------------------------------------------------------------------------

void Player::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Player::HasTemplate(std::string_view name) const {
    return templates_.find(std::string(name)) != templates_.end();
}

SceneObject* Player::Instantiate(std::string_view name, Transform* parent) {
    auto found = templates_.find(std::string(name));
    // Without a parent the copy goes into the active scene; if none is open, the call fails just
    // as it does for an unknown name.
    Scene* scene = parent ? &parent->gameObject().scene() : activeScene();
    if (found == templates_.end() || scene == nullptr) {
        LogError("Template \"" + std::string(name) + "\" cannot be copied: no such template.");
        return nullptr;
    }
    BeginDeferredActivation();
    SceneObject& made = found->second(*scene, parent);
    EndDeferredActivation();
    return &made;
}

void Player::EndDeferredActivation() {
    // Builders may nest, as when a template instantiates another. The count then goes 2, 1, 0, and
    // components wake only at 0, when the outermost tree is complete.
    if (--deferActivation_ > 0) {
        return;
    }
    // Waking may create more objects; those wake at once, as nothing defers any more.
    std::vector<Ref<Component>> pending;
    // Waking can start another deferred build that appends to pendingActivation_, so the loop
    // walks a list of its own.
    pending.swap(pendingActivation_);
    for (const Ref<Component>& ref : pending) {
        if (Component* component = ref.get()) {
            SceneObject::ActivateComponent(*component);
        }
    }
}

// --- the frame ---------------------------------------------------------------------------------

void Player::RunFrame(float deltaSeconds) {
    // The clock moves first, so all phases read the same values, and the first frame has number 1.
    // No Scope is opened here; the caller must hold one if component code asks for Current.
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    ++frameCount_;
    scheduler_.SetNow(frameCount_, time_);

    RunStarts();
    RunUpdates();
    scheduler_.ResumeReady(frameCount_, time_);
    RunLateUpdates();
    // Index loop: a system may register another while it runs; one that leaves mid-frame
    // leaves a hole, closed below, so no other system misses its turn.
    for (size_t i = 0; i < frameSystems_.size(); ++i) {
        if (FrameSystem* system = frameSystems_[i]) {
            system->AdvanceFrame(deltaSeconds);
        }
    }
    std::erase(frameSystems_, nullptr);
    CollectGarbage();
}

void Player::RemoveFrameSystem(FrameSystem& system) {
    // The cast gives both values the same type, which std::replace needs to deduce its template
    // argument.
    std::replace(frameSystems_.begin(), frameSystems_.end(), &system,
                 static_cast<FrameSystem*>(nullptr));
}

void Player::RunStarts() {
    // Fixed up front: a component enabled by another's Start lands beyond count and gets its own
    // Start next frame.
    const size_t count = starts_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = starts_[i];
        if (component == nullptr) {
            continue;
        }
        starts_.Remove(*component);
        // Set before Start, so a component switched off and on again inside it goes straight to
        // the update lists instead of queueing for a second Start. The Add calls below then find
        // it listed and do nothing.
        component->started_ = true;
        component->Start();
        // Start may have disabled or destroyed it; only a still-running component joins.
        if (component->enableHookCalled_ && !component->IsDestroyed()) {
            if (component->wantsUpdate_) {
                updates_.Add(*component);
            }
            if (component->wantsLateUpdate_) {
                lateUpdates_.Add(*component);
            }
        }
    }
    starts_.Compact();
}

void Player::RunUpdates() {
    // Counted after RunStarts, so a component's first Update comes in the same frame as its Start.
    // One that is re-enabled during this pass is appended and waits for the next frame.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = updates_[i]) {
            component->Update();
        }
    }
}

void Player::RunLateUpdates() {
    // Counted only now, so a started component re-enabled during Update still gets LateUpdate this
    // frame, although its Update waits for the next.
    const size_t count = lateUpdates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = lateUpdates_[i]) {
            component->LateUpdate();
        }
    }
}

void Player::CollectGarbage() {
    // Compact writes new slots into the components it keeps, so the lists are closed before the
    // scenes free anything.
    updates_.Compact();
    lateUpdates_.Compact();
    starts_.Compact();
    for (auto& scene : scenes_) {
        scene->FreeDestroyed();
    }
    retiredScenes_.clear();
}

void Player::OnComponentEnabled(Component& component) {
    if (!component.started_) {
        starts_.Add(component);
        return;
    }
    if (component.wantsUpdate_) {
        updates_.Add(component);
    }
    if (component.wantsLateUpdate_) {
        lateUpdates_.Add(component);
    }
}

void Player::OnComponentDisabled(Component& component) {
    // Remove ignores lists the component is not in. One disabled before its Start keeps started_
    // false and queues again when next enabled.
    starts_.Remove(component);
    updates_.Remove(component);
    lateUpdates_.Remove(component);
}

// --- finding objects and messages --------------------------------------------------------------

SceneObject* Player::FindObject(std::string_view name) const {
    for (const auto& scene : scenes_) {
        for (const auto& object : scene->objects()) {
            if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name) {
                return object.get();
            }
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Player::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& scene : scenes_) {
        for (const auto& object : scene->objects()) {
            if (!object->IsDestroyed() && object->activeInHierarchy() && object->CompareTag(tag)) {
                found.push_back(object.get());
            }
        }
    }
    return found;
}

Player::Delivery Player::SendMessage(std::string_view object, std::string_view operation,
                                     std::string_view text) {
    bool sawObject = false;
    for (const auto& scene : scenes_) {
        for (const auto& candidate : scene->objects()) {
            if (candidate->IsDestroyed() || !candidate->activeInHierarchy() ||
                candidate->name() != object) {
                continue;
            }
            sawObject = true;
            // An empty result moves the search on to the next object of that name, so a namesake
            // without the operation does not block one that has it.
            if (const std::optional<OperationResult> result =
                    candidate->SendMessage(operation, text)) {
                // Any of these answers ends the search at once, even a refusal. Returning here
                // also keeps the loops from going on over scenes that the operation may have
                // replaced through LoadScene.
                switch (*result) {
                    case OperationResult::Done:
                        return Delivery::Delivered;
                    case OperationResult::Unreadable:
                        return Delivery::Unreadable;
                    case OperationResult::Refused:
                        return Delivery::Refused;
                }
            }
        }
    }
    return sawObject ? Delivery::NoOperation : Delivery::NoObject;
}

}  // namespace orrin::platform
