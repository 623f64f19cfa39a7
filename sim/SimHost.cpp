#include "sim/SimHost.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "sim/JsonText.h"

namespace orrin::sim {

namespace {

constexpr int kArCaptureScene = 1;
constexpr int kSensorCaptureScene = 2;
constexpr const char* kHelpClosed = R"({"Type":4})";
constexpr const char* kCornerFrameFile = "/ar_ai_corners.tex";

// The arguments of "sendCornerDetectionTexture": the bytes (null: they are in the file), their
// count, the image's width and height, then five JSON texts, the camera information eighth.
constexpr int32_t kCornerFrameArguments = 9;
constexpr int32_t kCameraInformationArgument = 7;
// The arguments of "sendTexture": the bytes (null), their count, the image's width and height,
// the aimed point, the wall's normal and the camera information.
constexpr const char* kWindoorsFrameFile = "/ar_ai.tex";
constexpr int32_t kWindoorsFrameArguments = 7;

bool IsText(const orrin_value& value) {
    return value.kind == ORRIN_VALUE_STRING && value.string != nullptr;
}

// {"x","y","z"}; false when it is not that.
bool ParseVector(const char* json, Vec3& out) {
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    const simdjson::padded_string padded{std::string_view(json)};
    return parser.parse(padded).get_object().get(object) == simdjson::SUCCESS &&
           object["x"].get_double().get(out.x) == simdjson::SUCCESS &&
           object["y"].get_double().get(out.y) == simdjson::SUCCESS &&
           object["z"].get_double().get(out.z) == simdjson::SUCCESS && std::isfinite(out.x) &&
           std::isfinite(out.y) && std::isfinite(out.z);
}

bool IsInt(const orrin_value& value) {
    return value.kind == ORRIN_VALUE_INT;
}

}  // namespace

SimHost::SimHost(Transcript& transcript, std::string_view englishTranslations)
    : transcript_(transcript) {
    // The module gets this object's address, so the host must stay in place and outlive the
    // module's use of the callbacks.
    callbacks_.user = this;
    callbacks_.call = &SimHost::OnCall;
    callbacks_.log = &SimHost::OnLog;
    callbacks_.vibrate = &SimHost::OnVibrate;

    simdjson::dom::parser parser;
    simdjson::dom::object texts;
    const simdjson::padded_string padded(englishTranslations);
    // Texts that do not parse leave the map empty, and the keys asked for then end up in
    // `untranslated_`.
    if (parser.parse(padded).get_object().get(texts) == simdjson::SUCCESS) {
        for (auto field : texts) {
            std::string_view text;
            if (field.value.get_string().get(text) == simdjson::SUCCESS) {
                // Copied into the map, because the parsed document ends with this constructor. Of
                // duplicate keys the first one counts.
                english_.emplace(field.key, text);
            }
        }
    }
}

void SimHost::AttachRecogniser(CornerRecogniser* recogniser, std::string dataDir) {
    recogniser_ = recogniser;
    dataDir_ = std::move(dataDir);
}

void SimHost::AttachWindoorsRecogniser(WindoorsRecogniser* recogniser, std::string dataDir) {
    windoors_ = recogniser;
    windoorsDataDir_ = std::move(dataDir);
}

int32_t SimHost::SendFirstMessage(orrin_module* module) {
    firstMessageSent_ = true;
    if (sensor_ != nullptr) {
        sensor_->OnFirstMessage();
    }
    return orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived",
                              sensor_ != nullptr ? R"({"Type":101})" : R"({"Type":100})");
}

void SimHost::Turn(orrin_module* module, double now) {
    now_ = now;
    if (translationsPending_) {
        DeliverTranslations(module);
    }
    if (!sessionConfig_.empty() && firstMessageSent_ && !sessionConfigSent_ &&
        ModuleView::SceneIndex(module) == kArCaptureScene) {
        sessionConfigSent_ = true;
        if (orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               sessionConfig_.c_str()) != ORRIN_OK) {
            errors_.push_back("host: the module refused the session configuration");
        }
    }
    if (helpPending_ && now >= helpDue_) {
        helpPending_ = false;
        answeredHelp_ = helpType_;
        answeredHelpValid_ = true;
        if (orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               kHelpClosed) == ORRIN_OK) {
            ++helpAnswers_;
            answeredHelpTypes_.push_back(helpType_);
        }
    }
    if (recogniser_ != nullptr) {
        recogniser_->Turn(module, now);
    }
    if (windoors_ != nullptr) {
        windoors_->Turn(module, now);
    }
    if (sensor_ != nullptr) {
        sensor_->Turn(module, now);
    }
}

void SimHost::Watch(const CaptureView& capture, double now) {
    if (!capture.hasHostHelp || !capture.hostHelpShown) {
        // Hidden (or never asked): the next request of any help is a new one.
        helpPending_ = false;
        answeredHelpValid_ = false;
        return;
    }
    const bool answered = answeredHelpValid_ && answeredHelp_ == capture.hostHelpType;
    // A help first seen at 10 s is due at 11 s. While one is pending, a change of type is not
    // taken up; the new type starts its own wait after the pending one is answered.
    if (!helpPending_ && !answered) {
        helpPending_ = true;
        helpType_ = capture.hostHelpType;
        helpDue_ = now + kHelpSeconds;
    }
}

void SimHost::OnCall(void* user, const char* method, const orrin_value* args, int32_t argc) {
    auto& self = *static_cast<SimHost*>(user);
    self.transcript_.RecordCall(method, args, argc);
    const std::string_view name = method != nullptr ? method : "";
    const bool hasText = argc >= 1 && args != nullptr && args[0].kind == ORRIN_VALUE_STRING &&
                         args[0].string != nullptr;
    if (name == "onOrrinLoaded" && hasText) {
        self.OnTranslationKeys(args[0].string);
    } else if (name == "sendCornerDetectionTexture") {
        self.OnCornerFrame(args, argc);
    } else if (name == "sendTexture") {
        self.OnWindoorsFrame(args, argc);
    } else if (self.sensor_ != nullptr && self.sensor_->OnCall(name, args, argc, self.now_)) {
        // The sensor capture's own calls.
    } else if (name == "closeRoom") {
        self.closeRoomCalled_ = true;
        self.roomJson_ = hasText ? args[0].string : "";
    }
}

void SimHost::OnLog(void* user, int32_t level, const char* line) {
    // Lines below level 2 are dropped.
    if (level >= 2) {
        static_cast<SimHost*>(user)->errors_.emplace_back(line != nullptr ? line : "");
    }
}

void SimHost::OnVibrate(void* user, int64_t milliseconds) {
    static_cast<SimHost*>(user)->transcript_.RecordVibration(milliseconds);
}

// The keys come as a JSON array of texts; the latest request is the one answered.
void SimHost::OnTranslationKeys(std::string_view keysJson) {
    simdjson::dom::parser parser;
    simdjson::dom::array keys;
    const simdjson::padded_string padded(keysJson);
    // Text that is not an array leaves an earlier request pending with its keys.
    if (parser.parse(padded).get_array().get(keys) != simdjson::SUCCESS) {
        errors_.push_back("host: onOrrinLoaded did not carry a JSON array of keys");
        return;
    }
    pendingKeys_.clear();
    for (simdjson::dom::element key : keys) {
        std::string_view text;
        if (key.get_string().get(text) == simdjson::SUCCESS) {
            pendingKeys_.emplace_back(text);
        }
    }
    translationsPending_ = true;
}

// A corner frame comes with null bytes: the image is in the data directory, as many bytes as
// the call says. A frame the host cannot read is one error and gets no answer.
void SimHost::OnCornerFrame(const orrin_value* args, int32_t argc) {
    if (recogniser_ == nullptr) {
        return;
    }
    if (args == nullptr || argc != kCornerFrameArguments || args[0].kind != ORRIN_VALUE_NULL ||
        !IsInt(args[1]) || !IsInt(args[2]) || !IsInt(args[3]) ||
        args[kCameraInformationArgument].kind != ORRIN_VALUE_STRING ||
        args[kCameraInformationArgument].string == nullptr) {
        errors_.push_back(
            "host: sendCornerDetectionTexture did not carry (null, length, width, "
            "height, five JSON texts)");
        return;
    }
    std::error_code code;
    const auto size = std::filesystem::file_size(dataDir_ + kCornerFrameFile, code);
    if (code || size != static_cast<std::uintmax_t>(args[1].integer)) {
        errors_.push_back("host: sendCornerDetectionTexture: " + std::string(kCornerFrameFile + 1) +
                          (code ? " is missing"
                                : " does not hold the " + std::to_string(args[1].integer) +
                                      " bytes the call gives"));
        return;
    }
    FrameCamera camera;
    std::string error;
    if (!FrameCamera::Parse(args[kCameraInformationArgument].string, camera, error)) {
        errors_.push_back("host: sendCornerDetectionTexture: " + error);
        return;
    }
    recogniser_->OnFrame(now_, camera, args[2].integer, args[3].integer);
}

// A doors-and-windows frame, like a corner frame, comes with null bytes and its image in the
// data directory. A frame the host cannot read is one error and gets no answer.
void SimHost::OnWindoorsFrame(const orrin_value* args, int32_t argc) {
    if (windoors_ == nullptr) {
        return;
    }
    if (args == nullptr || argc != kWindoorsFrameArguments || args[0].kind != ORRIN_VALUE_NULL ||
        !IsInt(args[1]) || !IsInt(args[2]) || !IsInt(args[3]) || !IsText(args[4]) ||
        !IsText(args[5]) || !IsText(args[6])) {
        errors_.push_back(
            "host: sendTexture did not carry (null, length, width, height, three JSON texts)");
        return;
    }
    std::error_code code;
    const auto size = std::filesystem::file_size(windoorsDataDir_ + kWindoorsFrameFile, code);
    if (code || size != static_cast<std::uintmax_t>(args[1].integer)) {
        errors_.push_back("host: sendTexture: " + std::string(kWindoorsFrameFile + 1) +
                          (code ? " is missing"
                                : " does not hold the " + std::to_string(args[1].integer) +
                                      " bytes the call gives"));
        return;
    }
    Vec3 aimed;
    Vec3 normal;
    if (!ParseVector(args[4].string, aimed) || !ParseVector(args[5].string, normal)) {
        errors_.push_back("host: sendTexture: the aimed point or the normal is not {x, y, z}");
        return;
    }
    FrameCamera camera;
    std::string error;
    if (!FrameCamera::Parse(args[6].string, camera, error)) {
        errors_.push_back("host: sendTexture: " + error);
        return;
    }
    windoors_->OnFrame(now_, aimed, normal, camera);
}

// Only the capture scenes take texts; the first scene's request waits until one is open.
void SimHost::DeliverTranslations(orrin_module* module) {
    const int scene = ModuleView::SceneIndex(module);
    const char* receiver = scene == kArCaptureScene       ? "CaptureProcessManager"
                           : scene == kSensorCaptureScene ? "SensorCaptureManager"
                                                          : nullptr;
    // The request stays pending here, so each later turn tries again.
    if (receiver == nullptr) {
        return;
    }
    JsonText map;
    map.BeginObject();
    for (const std::string& key : pendingKeys_) {
        if (auto found = english_.find(key); found != english_.end()) {
            map.Key(key).String(found->second);
        } else if (std::find(untranslated_.begin(), untranslated_.end(), key) ==
                   untranslated_.end()) {
            // A key without an English text is left out of the answer and listed once, however
            // often it is asked for.
            untranslated_.push_back(key);
        }
    }
    map.EndObject();
    // Cleared before the send: if the module asks for keys again during it, OnTranslationKeys sets
    // the flag anew, and clearing it afterwards would lose that request.
    translationsPending_ = false;
    if (orrin_send_message(module, receiver, "OnTranslationsReady", map.str().c_str()) ==
        ORRIN_OK) {
        ++translationsDelivered_;
    }
}

}  // namespace orrin::sim
