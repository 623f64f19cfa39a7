#pragma once

#include <string>

#include "actors/TandorActor.h"
#include "ar/ArTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Plane.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {
class ArPlane;
}

namespace orrin::platform {
class LineRenderer;
class MeshRenderer;
}  // namespace orrin::platform

namespace orrin {

// A classified plane of the depth sensor, as a candidate wall, the floor or the ceiling: on the
// AR plane's own object, or on a ghost wall standing at a hand-placed corner. It shows itself
// by the colour of the plane's mesh: transparent while hidden, fading in while aimed at, and in
// the end colour once confirmed.
class LidarPlaneActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(LidarPlaneActor)

public:
    // The wrapped plane; none for a ghost wall, and none once the host removed the plane.
    platform::Ref<ar::ArPlane> Plane;
    ar::PlaneClassification Classification = ar::PlaneClassification::None;
    bool IsConfirmed = false;
    // Order of confirmation from 0; -1 when not confirmed.
    int WallIndex = -1;
    // May still be used for an intersection.
    bool IsCandidateForWall = true;

    // The stored identifier, else the plane's (then stored). A ghost wall is given its own
    // identifier by whoever makes it; one that was not answers none.
    ar::TrackableId Id() const;
    void SetId(ar::TrackableId id) { id_ = id; }
    // The stored normal, taken from the plane at the first read when none was stored.
    platform::Vec3 Normal() const;

    void Init(ar::ArPlane& plane);
    void Init(ar::ArPlane& plane, ar::PlaneClassification classification);
    void Show();
    void Hide();
    void HideIfNotConfirmed();
    void ConfirmWallSelection(int index);
    void UnconfirmWallSelection();
    void ResetAsCandidateForWall() { IsCandidateForWall = true; }
    // A ghost wall at endCorner, square to the segment from startCorner once turned by
    // rotationToApply degrees about the up axis.
    void CreateFromManualCorner(platform::Vec3 endCorner, platform::Vec3 startCorner, int wallIndex,
                                float rotationToApply);
    platform::Vec3 GetPlanePosition() const;
    platform::Plane GetPrimitivePlane() const;
    // Takes the place of a confirmed wall whose plane the host removed: the same identifier,
    // normal, position, index and state, so the room keeps the wall.
    void StandInFor(const LidarPlaneActor& wall);

    bool isShowed() const { return isShowed_; }
    float timeSinceShowing() const { return timeSinceShowing_; }
    // The colour the mesh shows now; transparent without a mesh.
    platform::Color CurrentColor() const;

protected:
    void Update() override;

private:
    void SetColor(platform::Color color);
    void ReadFadeColors();
    platform::MeshRenderer* FindMeshRenderer();

    // Filled from the plane at the first read, hence mutable.
    mutable ar::TrackableId id_;
    mutable platform::Vec3 normal_ = platform::Vec3::zero();
    platform::Ref<platform::MeshRenderer> meshRenderer;
    platform::Ref<platform::LineRenderer> lineRenderer;
    bool renderersLookedUp_ = false;
    bool isShowed_ = false;
    float timeSinceShowing_ = 0.0f;
    platform::Color fadeStartColor_ = platform::Color::clear();
    platform::Color fadeEndColor_ = platform::Color::clear();
    // The configuration's colour texts as last read, and their colours.
    bool fadeColorsRead_ = false;
    std::string startColorText_;
    std::string endColorText_;
    platform::Color parsedStartColor_ = platform::Color::clear();
    platform::Color parsedEndColor_ = platform::Color::clear();
};

}  // namespace orrin
