#include "api/CaptureInspector.h"

#include "actors/CornerActor.h"
#include "actors/WallActor.h"
#include "ar/ArPlane.h"
#include "ar/TrackableIds.h"
#include "bridge/HostHelpRecord.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/RoomResultJson.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace orrin::api {

namespace {

using platform::JsonWriter;
using platform::Vec3;

void WriteVector(JsonWriter& out, std::string_view name, Vec3 value) {
    out.Key(name);
    orrin::Write(out, value);
}

void WriteCorners(JsonWriter& out, const ArManager& arManager) {
    out.Key("corners");
    out.BeginArray();
    for (const auto& corner : arManager.listCorners) {
        // Empty entries are left out, so a position in the JSON array can differ from the index in
        // listCorners.
        if (!corner) {
            continue;
        }
        out.BeginObject();
        WriteVector(out, "position", corner->CaptureCornerAttribute.Position);
        out.Member("isStartingDoor", corner->IsStartingDoor);
        out.Member("isEndingDoor", corner->IsEndingDoor);
        out.EndObject();
    }
    out.EndArray();
}

// A wall is a quad centred between its corners with its x axis along them.
void WriteWalls(JsonWriter& out, const ArManager& arManager) {
    out.Key("walls");
    out.BeginArray();
    for (const auto& wall : arManager.listWallActors) {
        if (!wall) {
            continue;
        }
        const platform::Transform& transform = wall->transform();
        // Half the wall's world length along its own x axis, so centre minus and plus `half` give
        // the two ends. A wall at (1, 0, 0) with right (1, 0, 0) and x scale 4 has half (2, 0, 0),
        // start (-1, 0, 0) and end (3, 0, 0).
        const Vec3 half = transform.right() * (transform.lossyScale().x * 0.5f);
        out.BeginObject();
        WriteVector(out, "start", transform.position() - half);
        WriteVector(out, "end", transform.position() + half);
        // A wall without a height of its own, zero or less, reports the default WALL_SIZE.
        out.Member("height", wall->HeightSet > 0.0f ? wall->HeightSet : WallActor::WALL_SIZE);
        out.EndObject();
    }
    out.EndArray();
}

void WriteAim(JsonWriter& out, const ArManager& arManager) {
    out.Key("aim");
    const CornerActor* aim = arManager.AimCorner.get();
    if (aim == nullptr || !aim->gameObject().activeInHierarchy() || !arManager.lastAimPose()) {
        out.Null();
        return;
    }
    out.BeginObject();
    WriteVector(out, "position", arManager.lastAimPose()->position);
    out.Member("snapped", arManager.isAimSnapped());
    out.Member("green", aim->isGreen());
    out.EndObject();
}

void WritePrimaryPlane(JsonWriter& out, const ArManager& arManager) {
    // The floor the capture stands on: its plane while the framework tracks one (the chosen plane
    // or the one that merged it), and its last pose when the plane is gone.
    out.Key("primaryPlane");
    const platform::Transform* floor = arManager.FloorTransform();
    if (floor == nullptr) {
        out.Null();
        return;
    }
    out.BeginObject();
    // The floor's transform can outlive the plane: the id is then null while the position is still
    // written. Readers must not take a null id for a missing floor.
    if (const ar::ArPlane* plane = arManager.PrimaryPlane.get()) {
        out.Member("id", ar::TrackableIds::ToString(plane->trackableId()));
    } else {
        out.Member("id", nullptr);
    }
    WriteVector(out, "position", floor->position());
    out.EndObject();
}

void WriteHostHelp(JsonWriter& out, platform::Player& player) {
    out.Key("hostHelp");
    const HostHelpRecord& help = player.Statics<HostHelpRecord>();
    // Until help has been requested the record's type and shown values are not reported at all.
    if (!help.requested) {
        out.Null();
        return;
    }
    out.BeginObject();
    out.Member("type", help.type);
    out.Member("shown", help.shown);
    out.EndObject();
}

}  // namespace

void CaptureInspector::Write(platform::Player& player, JsonWriter& out) {
    auto* process = player.FindObjectOfType<CaptureProcessManager>();
    auto* arManager = player.FindObjectOfType<ArManager>();
    if (process == nullptr || arManager == nullptr) {
        out.Null();
        return;
    }
    out.BeginObject();
    out.Member("state", ToString(process->CurrentCaptureState));
    WriteCorners(out, *arManager);
    WriteWalls(out, *arManager);
    WriteAim(out, *arManager);
    out.Member("canCloseRoom", arManager->canCloseRoom());
    WritePrimaryPlane(out, *arManager);
    const platform::CanvasGroup* undo = process->UndoButtonCanvas.get();
    // Without an undo canvas the opacity reads 0, the same as a fully faded button.
    out.Member("undoAlpha", undo != nullptr ? undo->alpha() : 0.0f);
    WriteHostHelp(out, player);
    out.EndObject();
}

}  // namespace orrin::api
