#pragma once

#include <functional>
#include <vector>

#include "actors/ArObjectFactory.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class MeshFilter;
}

namespace orrin {

// Fills the floor polygon of the placed corners with a mesh, rebuilt whenever the number of
// corners changes.
class ProceduralShape : public platform::Component {
public:
    // The mesh holder it fills.
    platform::Ref<platform::MeshFilter> MeshFilter;
    // The placed corners it fills, in placement order: the AR controller's list while that
    // controller exists, set with the scene. Unset, or answering none, there is nothing to fill.
    std::function<const CornerList*()> PlacedCorners;

    // Builds the floor mesh of the corners, in order. The mesh lies in the object's local x-y
    // plane as (x, z, 0) per corner, its texture coordinates are the (x, z) points themselves,
    // and it faces local -z: up, once the object lies turned 90 degrees about x.
    void SetCorners(const std::vector<platform::Vec3>& listCorners);

    // Ear clipping of a simple polygon given in order, either winding: index triples, each
    // running clockwise in the (x, y) plane. Collinear vertices add no triangle; a polygon
    // without area gives none. A self-crossing outline, which has no ears to clip at some
    // point, is finished as a fan so the outline is still covered.
    static std::vector<int> Triangulate(const std::vector<platform::Vec2>& polygon);

    int lastBuiltCornersCount() const { return lastUpdateCornersCount; }

protected:
    void Update() override;

    // Where the corners come from: the placed corners' count and positions, none without them.
    virtual int CornersCount() const;
    virtual std::vector<platform::Vec3> CornerPositions() const;

private:
    const CornerList* Corners() const;

    int lastUpdateCornersCount = 0;
};

}  // namespace orrin
