#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/FrameList.h"
#include "platform/runtime/PlayerSettings.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

// The engine instance behind one module: scenes, the frame loop, the clock, asynchronous steps,
// worker threads, and every value the module treats as process-wide (Statics). Two players in
// one process share nothing.
//
// A frame, in order: Start of components enabled since the last frame → Update → resumed
// asynchronous steps → LateUpdate → frame systems (tweens, ...) advance → objects destroyed
// during the frame are freed. Host messages and feed events arrive between frames and are
// handled at once.
// Engine-wide work that runs once a frame after LateUpdate, such as advancing tweens. A system
// registers itself with its player and must unregister before it goes away.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void AdvanceFrame(float deltaSeconds) = 0;
};

class Player {
public:
    Player(PlayerSettings settings, HostBridge& host);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    // The player that the code on this thread is running for. Every entry into the engine (a
    // host call, a test) opens a Scope first; module code that needs "the" engine asks here.
    static Player& Current();
    static Player* TryCurrent();
    class Scope {
    public:
        explicit Scope(Player& player);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Player* previous_;
    };

    const PlayerSettings& settings() const { return settings_; }
    HostBridge& host() const { return host_; }

    // --- scenes -------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // Replaces every open scene by the scene of that index; false (with an error line) for an
    // index nobody registered. The old scene's objects are destroyed at once and freed at the
    // next safe point, so the caller (often one of them) can return safely.
    bool LoadScene(int index);
    Scene* activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // --- templates ----------------------------------------------------------------------------
    using TemplateBuilder = std::function<SceneObject&(Scene& scene, Transform* parent)>;
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // Builds a fresh object tree from the template; its components wake once the whole tree
    // exists. nullptr (with an error line) for an unknown template.
    SceneObject* Instantiate(std::string_view name, Transform* parent = nullptr);

    // --- the frame ----------------------------------------------------------------------------
    void RunFrame(float deltaSeconds);
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }  // seconds of frame time since start
    uint64_t frameCount() const { return frameCount_; }
    // Frees what was destroyed. Called where no engine code is on the stack: the end of a frame
    // and the end of every host call.
    void CollectGarbage();

    void AddFrameSystem(FrameSystem& system) { frameSystems_.push_back(&system); }
    void RemoveFrameSystem(FrameSystem& system);

    Scheduler& scheduler() { return scheduler_; }
    WorkerPool& workers() { return workers_; }

    // --- finding objects ----------------------------------------------------------------------
    // The first active object of that name in the open scenes.
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& scene : scenes_) {
            for (const auto& object : scene->objects()) {
                if (!object->IsDestroyed() && object->activeInHierarchy()) {
                    if (T* found = object->template GetComponent<T>()) {
                        return found;
                    }
                }
            }
        }
        return nullptr;
    }

    // --- messages -----------------------------------------------------------------------------
    enum class Delivery { Delivered, NoObject, NoOperation, Unreadable, Refused };
    // The host's delivery of a text to a named operation of a named, active scene object.
    // Unreadable and Refused pass on what the operation said of the text.
    Delivery SendMessage(std::string_view object, std::string_view operation,
                         std::string_view text);

    // --- logs ---------------------------------------------------------------------------------
    void LogInfo(std::string_view line) { host_.Log(LogLevel::Development, line); }
    void LogWarning(std::string_view line) { host_.Log(LogLevel::Warning, line); }
    void LogError(std::string_view line) { host_.Log(LogLevel::Error, line); }
    // A warning that only development builds show: hints for a host's developers about texts
    // that the protocol lets pass without a word.
    void LogDevelopmentWarning(std::string_view line) {
        if (settings_.developmentBuild) {
            host_.Log(LogLevel::Warning, line);
        }
    }

    // --- process-wide values, one set per player ----------------------------------------------
    // The T of this player, made on first use and kept until the player ends.
    template <class T>
    T& Statics() {
        const size_t index = StaticsIndex<T>();
        if (index >= statics_.size() || statics_[index] == nullptr) {
            MakeStatics(index, std::make_unique<Holder<T>>());
        }
        return static_cast<Holder<T>&>(*statics_[index]).value;
    }

    // --- component bookkeeping (used by SceneObject and Component) ----------------------------
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled(Component& component);
    void StopLateUpdates(Component& component) { lateUpdates_.Remove(component); }
    void StopUpdates(Component& component) { updates_.Remove(component); }
    // While deferring, components that would wake now wait for EndDeferredActivation, so a
    // scene or template being built wakes only once all of it exists.
    bool deferringActivation() const { return deferActivation_ > 0; }
    void DeferActivation(Component& component) { pendingActivation_.emplace_back(&component); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        T value{};
    };
    // Each type that a player keeps statics of gets the next slot number on its first use, the
    // same number for every player in the process.
    template <class T>
    static size_t StaticsIndex() {
        static const size_t index = NextStaticsIndex();
        return index;
    }
    static size_t NextStaticsIndex();
    void MakeStatics(size_t index, std::unique_ptr<HolderBase> holder);

    void BeginDeferredActivation() { ++deferActivation_; }
    void EndDeferredActivation();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    PlayerSettings settings_;
    HostBridge& host_;
    std::map<int, std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::vector<std::unique_ptr<HolderBase>> statics_;  // by StaticsIndex; most slots empty
    std::vector<size_t> staticsMade_;                   // in the order they were made

    FrameList starts_{&Component::startSlot_};
    FrameList updates_{&Component::updateSlot_};
    FrameList lateUpdates_{&Component::lateUpdateSlot_};
    std::vector<FrameSystem*> frameSystems_;
    int deferActivation_ = 0;
    std::vector<Ref<Component>> pendingActivation_;

    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    uint64_t frameCount_ = 0;

    // Declared last: the worker finishes its queue before anything else goes away, and the
    // scheduler's dropped steps may still reach the statics while they unwind.
    Scheduler scheduler_;
    WorkerPool workers_;
};

}  // namespace orrin::platform
