#include "sim/WindoorsRecogniser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/JsonText.h"
#include "sim/SymbolCatalogue.h"

namespace orrin::sim {

namespace {

// The recogniser's own stream of the seed: the corner recogniser's, the tracking's and the
// aim's noise stay as they were.
constexpr std::uint64_t kWindoorsStream = 5;

// The type a recogniser that is wrong names instead: another category.
OpeningKind WrongKind(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return OpeningKind::Window;
        case OpeningKind::Window:
            return OpeningKind::Door;
        case OpeningKind::Outlet:
            return OpeningKind::Heater;
        case OpeningKind::Heater:
            return OpeningKind::Outlet;
    }
    return OpeningKind::Window;
}

}  // namespace

WindoorsNoise WindoorsNoise::Of(NoiseLevel level) {
    const NoiseProfile profile = Noise::Profile(level);
    return {profile.itemCornerError, profile.detectionMissRate, profile.wrongTypeRate};
}

std::string WindoorsAnswer::Json() const {
    JsonText json;
    json.BeginObject().Key("Type").Int(1).Key("HasDetectedSomething").Bool(found);
    if (found) {
        json.Key("TopX").Number(top.x).Key("TopY").Number(top.y).Key("TopZ").Number(top.z);
        json.Key("BottomX").Number(bottom.x).Key("BottomY").Number(bottom.y);
        json.Key("BottomZ").Number(bottom.z);
        json.Key("ObjectType").String(objectType).Key("SubType").String(subType);
        json.Key("WallItemId").String(wallItemId);
    }
    json.EndObject();
    return json.str();
}

WindoorsRecogniser::WindoorsRecogniser(const Room& room, WindoorsNoise noise, std::uint64_t seed,
                                       ScreenMapping mapping, double latencySeconds)
    : room_(room),
      noise_(noise),
      random_(seed, kWindoorsStream),
      mapping_(mapping),
      latency_(latencySeconds) {}

int WindoorsRecogniser::AimedWall(Vec3 aimed, Vec3 normal) const {
    const Vec2 point = room_.FromWorld(aimed);
    const Vec2 flat{normal.x, normal.z};
    const double normalLength = normal.Length();
    int best = -1;
    double nearest = kWallReach;
    for (int wall = 0; wall < room_.WallCount(); ++wall) {
        const Vec2 start = room_.WallStart(wall);
        const Vec2 along = room_.WallDirection(wall);
        const double t = Vec2::Dot(point - start, along);
        const double off = std::fabs(Vec2::Cross(along, point - start));
        const double agreement =
            normalLength > 0.0 ? std::fabs(Vec2::Dot(flat, room_.WallInward(wall))) / normalLength
                               : 0.0;
        if (t < -kWallReach || t > room_.WallLength(wall) + kWallReach || !(off <= nearest) ||
            agreement < kNormalAgreement) {
            continue;
        }
        nearest = off;
        best = wall;
    }
    return best;
}

int WindoorsRecogniser::SeenOpening(int wall, Vec3 aimed, const FrameCamera& camera) const {
    const Vec2 start = room_.WallStart(wall);
    const Vec2 along = room_.WallDirection(wall);
    const double aimedAlong = Vec2::Dot(room_.FromWorld(aimed) - start, along);
    const double aimedHeight = aimed.y - room_.ToWorld({}, 0.0).y;
    int best = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < room_.openings.size(); ++i) {
        const Opening& opening = room_.openings[i];
        if (opening.wall != wall) {
            continue;
        }
        bool whole = true;
        for (double offset : {opening.offset, opening.offset + opening.width}) {
            for (double height : {opening.bottom, opening.top}) {
                const Vec3 corner = room_.ToWorld(room_.PointOnWall(wall, offset), height);
                whole = whole && ScreenProjection::ToFraction(camera, mapping_, corner).has_value();
            }
        }
        // How far the aimed point is from the opening's rectangle on the wall.
        const double dx = std::max(
            {opening.offset - aimedAlong, aimedAlong - opening.offset - opening.width, 0.0});
        const double dy = std::max({opening.bottom - aimedHeight, aimedHeight - opening.top, 0.0});
        const double distance = std::hypot(dx, dy);
        if (whole && distance <= kOpeningReach && distance < nearest) {
            nearest = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Where the picture's centre meets the wall's plane: what the recogniser looks at first. The
// point the step sends tells the wall, not the height on it.
Vec3 WindoorsRecogniser::ViewCentre(int wall, const FrameCamera& camera, Vec3 fallback) const {
    const Vec3 forward = camera.rotation.Rotate({0.0, 0.0, 1.0});
    const Vec2 origin = room_.FromWorld(camera.position);
    const Vec2 along = room_.WallDirection(wall);
    const double denominator = Vec2::Cross({forward.x, forward.z}, along);
    if (std::fabs(denominator) < 1e-9) {
        return fallback;
    }
    const double t = Vec2::Cross(room_.WallStart(wall) - origin, along) / denominator;
    return t > 0.0 ? camera.position + forward * t : fallback;
}

// The step turns a portrait frame's rotation +90° about the view axis; the camera that took it
// is that turn undone.
FrameCamera WindoorsRecogniser::Unturned(const FrameCamera& sent) const {
    FrameCamera camera = sent;
    if (mapping_.screenHeight > mapping_.screenWidth) {
        camera.rotation = sent.rotation * Quat::AngleAxis(-90.0, {0.0, 0.0, 1.0});
    }
    return camera;
}

WindoorsAnswer WindoorsRecogniser::Recognise(Vec3 aimed, Vec3 normal, const FrameCamera& camera) {
    WindoorsAnswer answer;
    const FrameCamera taken = Unturned(camera);
    const int wall = AimedWall(aimed, normal);
    const int opening = wall >= 0 ? SeenOpening(wall, ViewCentre(wall, taken, aimed), taken) : -1;
    // Both draws are made for every frame, so one frame's outcome leaves the next frames' noise
    // as it was.
    const bool missed = noise_.missRate > 0.0 && random_.Uniform() < noise_.missRate;
    const bool wrong = noise_.wrongTypeRate > 0.0 && random_.Uniform() < noise_.wrongTypeRate;
    if (opening < 0 || missed) {
        return answer;
    }
    const Opening& seen = room_.openings[static_cast<size_t>(opening)];
    answer.found = true;
    answer.opening = opening;
    answer.top = Noisy(room_.ToWorld(room_.PointOnWall(wall, seen.offset), seen.top));
    answer.bottom =
        Noisy(room_.ToWorld(room_.PointOnWall(wall, seen.offset + seen.width), seen.bottom));
    const OpeningKind kind = wrong ? WrongKind(seen.kind) : seen.kind;
    answer.wrongType = wrong;
    answer.objectType = SymbolCatalogue::ObjectType(kind);
    if (wrong) {
        const std::vector<std::string>& symbols = SymbolCatalogue::Shipped().Symbols(kind);
        answer.subType = symbols.empty() ? "" : symbols.front();
    } else {
        answer.subType = SymbolCatalogue::Shipped().SymbolOf(seen);
    }
    answer.wallItemId = "sim-item-" + std::to_string(nextId_++);
    return answer;
}

void WindoorsRecogniser::OnFrame(double now, Vec3 aimed, Vec3 normal, const FrameCamera& camera) {
    ++framesSeen_;
    const WindoorsAnswer answer = Recognise(aimed, normal, camera);
    if (!answer.found) {
        ++misses_;
    } else if (answer.wrongType) {
        ++wrongTypes_;
    }
    pending_.push_back({now + latency_, answer.Json()});
}

void WindoorsRecogniser::Turn(orrin_module* module, double now) {
    while (!pending_.empty() && pending_.front().due <= now) {
        const int32_t status =
            orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               pending_.front().message.c_str());
        ++(status == ORRIN_OK ? answersSent_ : answersRefused_);
        pending_.pop_front();
    }
}

Vec3 WindoorsRecogniser::Noisy(Vec3 world) {
    if (noise_.cornerSigma <= 0.0) {
        return world;
    }
    const double x = random_.Normal(noise_.cornerSigma);
    const double y = random_.Normal(noise_.cornerSigma);
    return {world.x + x, world.y + y, world.z + random_.Normal(noise_.cornerSigma)};
}

}  // namespace orrin::sim
