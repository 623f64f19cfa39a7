#include "sim/RecogniserReport.h"

#include "sim/JsonText.h"

namespace orrin::sim {

std::string RecogniserReport::Json() const {
    JsonText json;
    json.BeginObject().Key("Type").Int(5);
    json.Key("ListCorners").BeginArray();
    for (const Vec3& corner : corners) {
        json.BeginObject();
        json.Key("x").Number(corner.x).Key("y").Number(corner.y).Key("z").Number(corner.z);
        json.EndObject();
    }
    json.EndArray();
    json.Key("ListPointClouds").BeginArray().EndArray();
    json.Key("ListCornerPointClouds").BeginArray().EndArray();
    json.Key("ListCornerIntersections").BeginArray();
    for (const Vec2& point : intersections) {
        json.BeginObject().Key("x").Number(point.x).Key("y").Number(point.z).EndObject();
    }
    json.EndArray();
    json.Key("OriginalImageWidth").Int(imageWidth);
    json.Key("OriginalImageHeight").Int(imageHeight);
    json.Key("ContextAwarenessClassification").String(classification);
    json.EndObject();
    return json.str();
}

}  // namespace orrin::sim
