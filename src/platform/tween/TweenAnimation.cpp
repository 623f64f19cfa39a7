#include "platform/tween/TweenAnimation.h"

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace orrin::platform {

namespace {

SceneObject* ObjectOf(Object* target) {
    if (SceneObject* object = target->AsSceneObject()) {
        return object;
    }
    if (Component* component = target->AsComponent()) {
        return &component->gameObject();
    }
    return nullptr;
}

// The target itself when it is a T, else the first T on the target's object.
template <class T>
T* Find(Object* target, SceneObject& object) {
    if (Component* component = target->AsComponent()) {
        // A named component counts only when it is a T: for another kind, do not guess.
        return component->IsA<T>() ? static_cast<T*>(component) : nullptr;
    }
    return object.GetComponent<T>();
}

const char* KindName(TweenAnimation::Kind kind) {
    switch (kind) {
        case TweenAnimation::Kind::Fade:
            return "fade";
        case TweenAnimation::Kind::Color:
            return "colour";
        case TweenAnimation::Kind::AnchoredPosition:
            return "anchored position";
        case TweenAnimation::Kind::Move:
            return "move";
        case TweenAnimation::Kind::LocalMove:
            return "local move";
        case TweenAnimation::Kind::Scale:
            return "scale";
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return "unknown";
}

}  // namespace

// Nothing plays from here: the new settings take effect when the next Play, Restart, Rewind or
// Complete builds a tween. The old tween is killed without completing, so its target stays at the
// value last set.
void TweenAnimation::Configure(Settings settings) {
    tween_.Kill();
    tween_ = Tween();
    settings_ = std::move(settings);
}

// An empty Tween means there is nothing to animate; EnsureTween detects it with IsActive and logs
// the error.
Tween TweenAnimation::MakeTween() {
    Object* target = settings_.target ? settings_.target.get() : &gameObject();
    SceneObject* object = ObjectOf(target);
    if (object == nullptr || object->IsDestroyed()) {
        return {};
    }
    const TweenValue& to = settings_.to;
    const float duration = settings_.duration;
    switch (settings_.kind) {
        case Kind::Fade:
            // The order matters when the target is an object with several of these: a canvas group
            // wins over an image on the same object. If the target is itself an Image, the group
            // lookup gives nullptr and the image is faded.
            if (auto* group = Find<CanvasGroup>(target, *object)) {
                return Tweens::Fade(*group, to.AsFloat(), duration);
            }
            if (auto* image = Find<Image>(target, *object)) {
                return Tweens::Fade(*image, to.AsFloat(), duration);
            }
            if (auto* raw = Find<RawImage>(target, *object)) {
                return Tweens::Fade(*raw, to.AsFloat(), duration);
            }
            if (auto* text = Find<Text>(target, *object)) {
                return Tweens::Fade(*text, to.AsFloat(), duration);
            }
            return {};
        case Kind::Color:
            if (auto* image = Find<Image>(target, *object)) {
                return Tweens::ColorTo(*image, to.AsColor(), duration);
            }
            if (auto* raw = Find<RawImage>(target, *object)) {
                return Tweens::ColorTo(*raw, to.AsColor(), duration);
            }
            if (auto* text = Find<Text>(target, *object)) {
                return Tweens::ColorTo(*text, to.AsColor(), duration);
            }
            return {};
        case Kind::AnchoredPosition:
            if (auto* rect = Find<RectTransform>(target, *object)) {
                return Tweens::AnchorPos(*rect, to.AsVec2(), duration);
            }
            return {};
        case Kind::Move:
            // The three transform kinds use the object found above, so naming any component of it
            // moves or scales the whole object.
            return Tweens::Move(object->transform(), to.AsVec3(), duration);
        case Kind::LocalMove:
            return Tweens::LocalMove(object->transform(), to.AsVec3(), duration);
        case Kind::Scale:
            return Tweens::Scale(object->transform(), to.AsVec3(), duration);
    }
    return {};
}

bool TweenAnimation::EnsureTween() {
    if (tween_.IsActive()) {
        return true;
    }
    // OnDestroy has already killed the tween by then, so a late Play must not build another for a
    // dead component.
    if (IsDestroyed()) {
        return false;
    }
    Tween made = MakeTween();
    if (!made.IsActive()) {
        player().LogError("TweenAnimation on " + name() + " has nothing to " +
                          KindName(settings_.kind));
        return false;
    }
    // A tween plays from the moment it is made; pausing it leaves the calling method to decide
    // what happens next.
    made.Pause();
    made.SetDelay(settings_.delay)
        .SetEase(settings_.ease)
        .SetLoops(settings_.loops, settings_.loopType)
        .SetAutoKill(false)
        .OnComplete([self = Ref<TweenAnimation>(this)] {
            if (TweenAnimation* animation = self.get()) {
                animation->onComplete.Invoke();
            }
        });
    // Each kind picks the From overload with its own number of components, because From needs a
    // value of the tween's size. The target takes this value at once, even while a delay is still
    // to run.
    if (settings_.from) {
        const TweenValue& from = *settings_.from;
        switch (settings_.kind) {
            case Kind::Fade:
                made.From(from.AsFloat());
                break;
            case Kind::Color:
                made.From(from.AsColor());
                break;
            case Kind::AnchoredPosition:
                made.From(from.AsVec2());
                break;
            case Kind::Move:
            case Kind::LocalMove:
            case Kind::Scale:
                made.From(from.AsVec3());
                break;
        }
    }
    tween_ = made;
    return true;
}

// A finished tween is still active, so EnsureTween returns it and Play leaves it finished; Restart
// is what replays it.
void TweenAnimation::Play() {
    if (EnsureTween()) {
        tween_.Play();
    }
}

void TweenAnimation::Restart() {
    if (EnsureTween()) {
        tween_.Restart();
    }
}

void TweenAnimation::Rewind() {
    if (EnsureTween()) {
        tween_.Rewind();
    }
}

void TweenAnimation::Complete() {
    if (EnsureTween()) {
        tween_.Complete();
    }
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

// A later Play builds a new tween, which reads its start value from the target again unless the
// settings give one.
void TweenAnimation::Kill() {
    tween_.Kill();
}

void TweenAnimation::Start() {
    if (settings_.autoPlay) {
        Play();
    }
}

// The target may be another object that outlives this component, so the tween is ended here
// explicitly.
void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

}  // namespace orrin::platform
