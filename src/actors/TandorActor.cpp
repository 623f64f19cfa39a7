#include "actors/TandorActor.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Pose;
using platform::Transform;
using platform::Vec3;

void TandorActor::SetPose(const Pose& pose) {
    currentPose = pose;
    transform().SetPosition(pose.position);
}

void TandorActor::StretchQuad(Vec3 start, Vec3 end, float size, const Transform* cameraTransform) {
    Transform& quad = transform();
    quad.SetPosition((start + end) * 0.5f);
    if (cameraTransform != nullptr) {
        // Facing the camera and then turned round, the quad shows its labelled side to it.
        quad.LookAt(cameraTransform->position());
        quad.Rotate(Vec3::up(), 180.0f);
    } else {
        quad.LookAt(end);
    }
    // The quad's width runs along its local x: a quarter turn lays it along the segment.
    quad.Rotate(Vec3::up(), 90.0f);
    quad.SetLocalScale({Vec3::Distance(start, end), size, 1.0f});
}

void TandorActor::ScaleAround(Transform& target, Transform& pivot, Vec3 scale) {
    if (pivot.parent() == &target) {
        // The usual case, a pivot already under the target, is solved in the target's parent
        // space: the pivot sits at position + rotation · (scale ⊙ pivot), so moving the target
        // by rotation · ((old − new scale) ⊙ pivot) keeps it in place. Every wall and corner
        // does this each frame of the height step.
        const Vec3 offset = Vec3::Scale(target.localScale() - scale, pivot.localPosition());
        const Vec3 position = target.localPosition() + target.localRotation() * offset;
        target.SetLocalScale(scale);
        target.SetLocalPosition(position);
        return;
    }
    const Vec3 fixedPoint = pivot.position();
    Transform* formerParent = pivot.parent();
    // Hung under the target, the pivot moves with the new scale; shifting the target by the
    // pivot's drift puts the pivot back where it was.
    pivot.SetParent(&target);
    target.SetLocalScale(scale);
    target.SetPosition(target.position() + (fixedPoint - pivot.position()));
    pivot.SetParent(formerParent);
}

}  // namespace orrin
