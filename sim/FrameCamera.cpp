#include "sim/FrameCamera.h"

#include <simdjson.h>

#include <cmath>

namespace orrin::sim {

namespace {

bool Number(simdjson::dom::element object, const char* member, const char* key, double& out,
            std::string& error) {
    if (object[key].get_double().get(out) != simdjson::SUCCESS || !std::isfinite(out)) {
        error = std::string("camera information: ") + member + "." + key + " is not a number";
        return false;
    }
    return true;
}

}  // namespace

bool FrameCamera::Parse(std::string_view json, FrameCamera& camera, std::string& error) {
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(json.data(), json.size()).get(document) != simdjson::SUCCESS ||
        !document.is_object()) {
        error = "camera information: not a JSON object";
        return false;
    }
    simdjson::dom::element focal;
    simdjson::dom::element principal;
    simdjson::dom::element position;
    simdjson::dom::element rotation;
    if (document["CameraFocalLength"].get(focal) != simdjson::SUCCESS ||
        document["CameraPrincipalPoint"].get(principal) != simdjson::SUCCESS ||
        document["CameraPosition"].get(position) != simdjson::SUCCESS ||
        document["CameraRotation"].get(rotation) != simdjson::SUCCESS) {
        error = "camera information: a member is missing";
        return false;
    }
    FrameCamera read;
    if (!Number(focal, "CameraFocalLength", "x", read.fx, error) ||
        !Number(focal, "CameraFocalLength", "y", read.fy, error) ||
        !Number(principal, "CameraPrincipalPoint", "x", read.cx, error) ||
        !Number(principal, "CameraPrincipalPoint", "y", read.cy, error) ||
        !Number(position, "CameraPosition", "x", read.position.x, error) ||
        !Number(position, "CameraPosition", "y", read.position.y, error) ||
        !Number(position, "CameraPosition", "z", read.position.z, error) ||
        !Number(rotation, "CameraRotation", "x", read.rotation.x, error) ||
        !Number(rotation, "CameraRotation", "y", read.rotation.y, error) ||
        !Number(rotation, "CameraRotation", "z", read.rotation.z, error) ||
        !Number(rotation, "CameraRotation", "w", read.rotation.w, error)) {
        return false;
    }
    if (!(read.fx > 0.0 && read.fy > 0.0)) {
        error = "camera information: the focal lengths are not positive";
        return false;
    }
    const double norm =
        std::sqrt(read.rotation.x * read.rotation.x + read.rotation.y * read.rotation.y +
                  read.rotation.z * read.rotation.z + read.rotation.w * read.rotation.w);
    if (!(norm > 0.0)) {
        error = "camera information: the rotation is zero";
        return false;
    }
    read.rotation = {read.rotation.x / norm, read.rotation.y / norm, read.rotation.z / norm,
                     read.rotation.w / norm};
    camera = read;
    return true;
}

}  // namespace orrin::sim
