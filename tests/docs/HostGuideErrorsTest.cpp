// The host guide's table of errors, run: every row of docs/host-guide.md's errors table names a
// case here by its id; each case makes that call with that wrong argument through the C
// interface, and the status (or what orrin_create returned) and the number of error lines must
// be the row's. A row without a case, or a case without a row, fails.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::TempDir;
using testing::TestHost;

// The build has to define ORRIN_DOCS_DIR as a string holding the directory that contains
// host-guide.md.
const std::filesystem::path kDocs = ORRIN_DOCS_DIR;

// What a case saw: the status as the table writes it, and the error lines of the call.
struct Outcome {
    // Besides status names this holds "a module" or "NULL" for orrin_create, a dash for calls that
    // return nothing, and short phrases such as "variants differ" that report a failed side check
    // by not matching the table.
    std::string status;
    size_t errorLines = 0;
};

std::string StatusName(int32_t status) {
    switch (status) {
        case ORRIN_OK:
            return "ORRIN_OK";
        case ORRIN_ERROR_INVALID_ARGUMENT:
            return "ORRIN_ERROR_INVALID_ARGUMENT";
        case ORRIN_ERROR_NOT_FOUND:
            return "ORRIN_ERROR_NOT_FOUND";
        case ORRIN_ERROR_REENTRANT:
            return "ORRIN_ERROR_REENTRANT";
        case ORRIN_ERROR_NOT_INTERACTABLE:
            return "ORRIN_ERROR_NOT_INTERACTABLE";
        case ORRIN_ERROR_INTERNAL:
            return "ORRIN_ERROR_INTERNAL";
        case ORRIN_ERROR_INVALID_STATE:
            return "ORRIN_ERROR_INVALID_STATE";
    }
    // A code the switch does not know is shown by its number, so a mismatch with the table still
    // tells which value came back.
    return "status " + std::to_string(status);
}

// A module in the first scene, or (Open) in the AR capture after one frame; `Call` counts the
// error lines of one call only.
struct Fixture {
    TestHost host;

    // Returns the fixture itself so that a case can chain Fixture().Open().Call(...). The
    // temporary lives until the end of that full expression, and Call returns its Outcome by
    // value, so nothing refers to the fixture afterwards.
    Fixture& Open(const char* first = R"({"Type":100})") {
        host.Send("BootstrapScene", "OnNativeMessageReceived", first);
        host.Frames(1);
        return *this;
    }
    orrin_module* module() const { return host.module(); }
    template <class F>
    Outcome Call(F call) {
        // Errors recorded while the module was created or the scene was opened must not count
        // towards the call under test. The errors are read after the call for the same reason that
        // the records are cleared before it.
        host.ClearRecords();
        const int32_t status = call(host.module());
        return {StatusName(status), host.Errors().size()};
    }
    // The call made from inside the module's "onOrrinLoaded" callback of the AR capture.
    template <class F>
    Outcome FromCallback(F call) {
        // This status stays if the callback never comes, so a case that did not run its call fails
        // against the table.
        Outcome inside{"no callback", 0};
        // The handler refers to locals of this method, so it is valid only until the method
        // returns and is taken off again below. It has to be in place before the message is sent,
        // because the callback is expected during Send.
        host.onCall = [&](const TestHost::Call& made) {
            if (made.method == "onOrrinLoaded") {
                inside.status = StatusName(call(host.module()));
            }
        };
        host.ClearRecords();
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.onCall = nullptr;
        // Counts the errors of the whole Send, both those of the inner call and those of the
        // opening around it.
        inside.errorLines = host.Errors().size();
        return inside;
    }
};

// One outcome for variants of a wrong argument that must all come out alike.
Outcome Same(std::initializer_list<Outcome> variants) {
    // The list must hold at least one outcome, since the first is read unchecked. Both the status
    // and the number of error lines have to agree; the first outcome then stands for all of them.
    const Outcome& first = *variants.begin();
    for (const Outcome& variant : variants) {
        if (variant.status != first.status || variant.errorLines != first.errorLines) {
            return {"variants differ", 0};
        }
    }
    return first;
}

// orrin_create with `options` (NULL allowed) and a host that counts its error lines.
Outcome Create(const orrin_options* options, const orrin_host* host = nullptr) {
    struct Errors {
        size_t lines = 0;
    } errors;
    // This host is used unless the caller passes its own. With a caller's host nothing reaches the
    // counter, and the outcome reports 0 lines.
    orrin_host counting = ORRIN_HOST_INIT;
    counting.user = &errors;
    // A lambda without captures converts to the plain function pointer the C interface takes, so
    // the counter has to travel through the user pointer.
    counting.log = [](void* user, int32_t level, const char*) {
        if (level == ORRIN_LOG_ERROR) {
            ++static_cast<Errors*>(user)->lines;
        }
    };
    orrin_module* module = orrin_create(options, host != nullptr ? host : &counting);
    // The count is copied before the module is destroyed, so lines logged during destruction are
    // left out. The module must still be destroyed inside this function, because its host points
    // at the local counter.
    const Outcome outcome{module != nullptr ? "a module" : "NULL", errors.lines};
    orrin_destroy(module);
    return outcome;
}

// Options that start a module, with the data directory `dir`.
orrin_options GoodOptions(const TempDir& dir) {
    // The options keep a bare pointer to the path, so the string has to outlive this function.
    // Each call overwrites the same string, which means that options from an earlier call must not
    // be used after a later one.
    static std::string path;
    path = dir.str();
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = path.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    return options;
}

// The configuration in force once the AR capture is open.
std::string ConfigInForce(TestHost& host) {
    // Opening the capture is part of the query: the caller's host is left in the AR capture, and
    // any errors from reading the configuration are recorded there.
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    const char* json = nullptr;
    orrin_inspect(host.module(), "config", &json);
    return json != nullptr ? json : "";
}

// Opens the AR capture with the configuration file holding `text` (none when null); the error
// lines are those of the opening, and the shipped configuration must be the one in force.
Outcome OpenWithConfig(const char* text) {
    // The directory and the path string are declared before the hosts, so they are destroyed after
    // them and the pointer in config_path stays valid throughout. With a null text the path names
    // a file that does not exist.
    TempDir dir;
    const std::string config = (dir.path() / "capture_config.json").string();
    if (text != nullptr) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the module is created.
        std::ofstream(config) << text;
    }
    // The reference host is given no configuration path of its own; whatever it reports once
    // opened counts as the shipped configuration.
    TestHost shipped;
    TestHost host([&](orrin_options& options) { options.config_path = config.c_str(); });
    host.ClearRecords();
    Outcome outcome{host.module() != nullptr ? "a module" : "NULL", 0};
    if (ConfigInForce(host) != ConfigInForce(shipped)) {
        outcome.status = "not the shipped configuration";
    }
    // Read last, because the comparison above is what opens the capture on this host. Errors from
    // creating the module were cleared earlier and are not included.
    outcome.errorLines = host.Errors().size();
    return outcome;
}

// The rotation is stored as x, y, z, w, so the 1 at the end makes it a unit quaternion that turns
// nothing.
orrin_pose Identity() {
    return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

// A plane that is accepted as it stands: 4 by 4, facing up, 1.2 below the origin, with no
// boundary. Cases change one field of it, so that field is the only reason for a refusal.
orrin_plane Floor(uint64_t id) {
    orrin_plane plane{};
    plane.id = {0, id};
    plane.pose = {{0.0f, -1.2f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    plane.size[0] = plane.size[1] = 4.0f;
    plane.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
    plane.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
    return plane;
}

// The three pointer and count pairs are the added, updated and removed planes, in that order; here
// only the first is used. The result is returned so that callers can also use it as a check.
int32_t AddPlane(orrin_module* module, const orrin_plane& plane) {
    return orrin_ar_planes_changed(module, &plane, 1, nullptr, 0, nullptr, 0);
}

// The images in the cases all share these bytes. The largest stride times height among them is 12
// * 4 = 48, so 64 bytes cover the first plane of any of them.
const uint8_t kPixels[64] = {};

// Only the first plane is filled in. The others stay null, which is what makes an NV21 image from
// this helper incomplete.
orrin_image Image(int32_t format, int32_t width, int32_t height, int32_t stride) {
    orrin_image image{};
    image.format = format;
    image.width = width;
    image.height = height;
    image.planes[0] = kPixels;
    image.strides[0] = stride;
    return image;
}

// The frame and the image it points to are only guaranteed to live for the length of this call.
int32_t CameraFrame(orrin_module* module, const orrin_image& image) {
    const orrin_camera_frame frame{0, 0.0f, &image};
    return orrin_ar_camera_frame(module, &frame);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The cases, by the id in the first column of the guide's table.
std::map<std::string, std::function<Outcome()>> Cases() {
    std::map<std::string, std::function<Outcome()>> cases;

    // --- orrin_create ------------------------------------------------------------------------
    cases["create-null-options"] = [] { return Create(nullptr); };
    cases["create-no-struct-size"] = [] {
        TempDir dir;
        orrin_options options = GoodOptions(dir);
        options.struct_size = 0;
        return Create(&options);
    };
    cases["create-short-struct-size"] = [] {
        TempDir dir;
        orrin_options options = GoodOptions(dir);
        options.struct_size = static_cast<int32_t>(sizeof(void*));
        return Create(&options);
    };
    cases["create-no-data-dir"] = [] {
        TempDir dir;
        orrin_options options = GoodOptions(dir);
        options.data_dir = nullptr;
        const Outcome none = Create(&options);
        options.data_dir = "";
        return Same({none, Create(&options)});
    };
    cases["create-bad-screen"] = [] {
        TempDir dir;
        orrin_options options = GoodOptions(dir);
        options.screen_width = 0;
        const Outcome zero = Create(&options);
        options.screen_width = 1080;
        options.screen_height = -1;
        return Same({zero, Create(&options)});
    };
    cases["create-host-no-struct-size"] = [] {
        TempDir dir;
        const orrin_options options = GoodOptions(dir);
        orrin_host host{};  // struct_size 0: the callbacks cannot be trusted, not even log
        return Create(&options, &host);
    };
    cases["create-null-host"] = [] {
        TempDir dir;
        const orrin_options options = GoodOptions(dir);
        orrin_module* module = orrin_create(&options, nullptr);
        const Outcome outcome{module != nullptr ? "a module" : "NULL", 0};
        orrin_destroy(module);
        return outcome;
    };
    cases["create-missing-config"] = [] { return OpenWithConfig(nullptr); };
    cases["create-unreadable-config"] = [] { return OpenWithConfig("IsWindoorsEnabled = true"); };

    // --- orrin_destroy -----------------------------------------------------------------------
    cases["destroy-null"] = [] {
        orrin_destroy(nullptr);
        return Outcome{"—", 0};
    };
    cases["destroy-from-callback"] = [] {
        Fixture f;
        Outcome outcome = f.FromCallback([](orrin_module* module) {
            orrin_destroy(module);
            return ORRIN_OK;
        });
        const char* json = nullptr;
        outcome.status = orrin_inspect(f.module(), "scene", &json) == ORRIN_OK ? "—" : "gone";
        return outcome;
    };

    // --- orrin_frame -------------------------------------------------------------------------
    cases["frame-null-module"] = [] {
        return Outcome{StatusName(orrin_frame(nullptr, 0.016f)), 0};
    };
    cases["frame-negative-delta"] = [] {
        return Fixture().Call([](orrin_module* m) { return orrin_frame(m, -0.016f); });
    };
    cases["frame-not-finite"] = [] {
        Fixture f;
        return Same({f.Call([](orrin_module* m) { return orrin_frame(m, kNaN); }),
                     f.Call([](orrin_module* m) { return orrin_frame(m, kInfinity); })});
    };
    cases["frame-zero-delta"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_frame(m, 0.0f); });
    };
    cases["frame-long-delta"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_frame(m, 3600.0f); });
    };
    cases["frame-from-callback"] = [] {
        return Fixture().FromCallback([](orrin_module* m) { return orrin_frame(m, 0.016f); });
    };

    // --- orrin_send_message ------------------------------------------------------------------
    cases["send-null-module"] = [] {
        return Outcome{StatusName(orrin_send_message(nullptr, "BootstrapScene",
                                                     "OnNativeMessageReceived", R"({"Type":100})")),
                       0};
    };
    cases["send-null-argument"] = [] {
        return Fixture().Call([](orrin_module* m) {
            return orrin_send_message(m, "BootstrapScene", "OnNativeMessageReceived", nullptr);
        });
    };
    cases["send-unknown-object"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReciever", "OnNativeMessageReceived",
                                      R"({"Type":3})");
        });
    };
    cases["send-unknown-operation"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReceiver", "OnMessage", R"({"Type":3})");
        });
    };
    cases["send-inner-operation"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "CaptureProcessManager", "FinishCapture", "");
        });
    };
    cases["send-texts-first-scene"] = [] {
        return Fixture().Call([](orrin_module* m) {
            return orrin_send_message(m, "CaptureProcessManager", "OnTranslationsReady",
                                      R"({"DuplicateCorner":"Here"})");
        });
    };
    cases["send-first-unreadable"] = [] {
        Fixture f;
        Outcome outcome = f.Call([](orrin_module* m) {
            return orrin_send_message(m, "BootstrapScene", "OnNativeMessageReceived",
                                      R"({"Type":"100"})");
        });
        const char* json = nullptr;
        orrin_inspect(f.module(), "scene", &json);
        if (json == nullptr || std::string(json).find("\"index\":0") == std::string::npos) {
            outcome.status = "a scene opened";
        }
        return outcome;
    };
    cases["send-first-twice"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "BootstrapScene", "OnNativeMessageReceived",
                                      R"({"Type":101})");
        });
    };
    cases["send-not-json"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                                      "Type=4");
        });
    };
    cases["send-wrong-member-type"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                                      R"({"Type":6,"IsLidarCompatible":"yes"})");
        });
    };
    cases["send-unknown-type"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                                      R"({"Type":42})");
        });
    };
    cases["send-texts-not-strings"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "CaptureProcessManager", "OnTranslationsReady",
                                      R"({"DuplicateCorner":1})");
        });
    };
    cases["send-config-unreadable"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_send_message(m, "ArManager", "OnConfigMessageReceived",
                                      R"({"IsUsingUsElecticalSymbols":"yes"})");
        });
    };
    cases["send-exit-twice"] = [] {
        Fixture f;
        f.Open();
        orrin_send_message(f.module(), "CaptureProcessManager", "OnExitClick", "");
        return f.Call([](orrin_module* m) {
            return orrin_send_message(m, "CaptureProcessManager", "OnExitClick", "");
        });
    };
    cases["send-sensor-exit"] = [] {
        return Fixture().Open(R"({"Type":101})").Call([](orrin_module* m) {
            return orrin_send_message(m, "SensorCaptureManager", "OnExitClick", "");
        });
    };
    // The sensor capture's messages, each after what a host sends first, so only the wrong part
    // is refused.
    auto sensorMessage = [](std::vector<std::string> before, std::string text) {
        Fixture fixture;
        fixture.Open(R"({"Type":101})");
        for (const std::string& message : before) {
            orrin_send_message(fixture.host.module(), "ArNativeMessageReceiver",
                               "OnNativeMessageReceived", message.c_str());
        }
        return fixture.Call([&](orrin_module* m) {
            return orrin_send_message(m, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                                      text.c_str());
        });
    };
    const std::string sensorSetUp = R"({"Type":9,"FovX":1000})";
    const std::string sensorPose = R"({"Type":6,"CameraPosition":{"x":0,"y":1.6,"z":0}})";
    cases["send-sensor-corner-before-setup"] = [=] {
        return sensorMessage({sensorPose}, R"({"Type":7,"Position":{"x":1,"y":0,"z":2}})");
    };
    cases["send-sensor-bad-lens"] = [=] {
        return sensorMessage({sensorSetUp, sensorPose}, R"({"Type":9,"FovX":0})");
    };
    cases["send-sensor-too-many-corrections"] = [=] {
        std::string list = R"({"Type":8,"ListPositions":[)";
        for (int i = 0; i <= 1000; ++i) {
            list += i == 0 ? "null" : ",null";
        }
        return sensorMessage({sensorSetUp, sensorPose}, list + "]}");
    };
    cases["send-from-callback"] = [] {
        return Fixture().FromCallback([](orrin_module* m) {
            return orrin_send_message(m, "CaptureProcessManager", "OnTranslationsReady", "{}");
        });
    };

    // --- orrin_inspect -----------------------------------------------------------------------
    cases["inspect-null-argument"] = [] {
        return Fixture().Call([](orrin_module* m) { return orrin_inspect(m, "scene", nullptr); });
    };
    cases["inspect-unknown-query"] = [] {
        const char* json = nullptr;
        return Fixture().Call([&](orrin_module* m) { return orrin_inspect(m, "corners", &json); });
    };
    cases["inspect-capture-elsewhere"] = [] {
        Fixture f;  // the text lives as long as the module
        const char* json = nullptr;
        Outcome outcome =
            f.Call([&](orrin_module* m) { return orrin_inspect(m, "capture", &json); });
        if (json == nullptr || std::string(json) != "null") {
            outcome.status = "not null";
        }
        return outcome;
    };

    // --- AR feed -----------------------------------------------------------------------------
    cases["camera-null-pose"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_ar_camera(m, nullptr); });
    };
    cases["camera-not-finite"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            orrin_pose pose = Identity();
            pose.position[1] = kNaN;
            return orrin_ar_camera(m, &pose);
        });
    };
    cases["camera-zero-rotation"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const orrin_pose pose{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
            return orrin_ar_camera(m, &pose);
        });
    };
    cases["feed-outside-ar-capture"] = [] {
        Fixture f;
        const orrin_pose pose = Identity();
        const orrin_trackable_id unknown{0, 99};
        return Same({f.Call([&](orrin_module* m) { return orrin_ar_camera(m, &pose); }),
                     f.Call([&](orrin_module* m) {
                         return orrin_ar_planes_changed(m, nullptr, 0, nullptr, 0, &unknown, 1);
                     })});
    };
    cases["intrinsics-not-positive"] = [] {
        Fixture f;
        f.Open();
        return Same({f.Call([](orrin_module* m) {
                         return orrin_ar_intrinsics(m, 0.0f, 1450.0f, 720.0f, 960.0f, 1440, 1920);
                     }),
                     f.Call([](orrin_module* m) {
                         return orrin_ar_intrinsics(m, 1450.0f, 1450.0f, 720.0f, 960.0f, 0, 1920);
                     })});
    };
    cases["intrinsics-not-finite"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_ar_intrinsics(m, 1450.0f, 1450.0f, kNaN, 960.0f, 1440, 1920);
        });
    };
    cases["tracking-unknown"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_ar_tracking_state(m, 3); });
    };
    cases["planes-missing"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            return orrin_ar_planes_changed(m, nullptr, 1, nullptr, 0, nullptr, 0);
        });
    };
    cases["planes-negative-count"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const orrin_plane plane = Floor(1);
            return orrin_ar_planes_changed(m, &plane, -1, nullptr, 0, nullptr, 0);
        });
    };
    cases["planes-no-id"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return AddPlane(m, Floor(0)); });
    };
    cases["planes-short-boundary"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const float boundary[] = {0.0f, 0.0f, 1.0f, 0.0f};
            orrin_plane plane = Floor(1);
            plane.boundary = boundary;
            plane.boundary_count = 2;
            return AddPlane(m, plane);
        });
    };
    cases["planes-boundary-missing"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            orrin_plane plane = Floor(1);
            plane.boundary_count = 4;
            return AddPlane(m, plane);
        });
    };
    cases["planes-bad-numbers"] = [] {
        Fixture f;
        f.Open();
        orrin_plane negative = Floor(1);
        negative.size[0] = -4.0f;
        orrin_plane nan = Floor(2);
        nan.pose.position[0] = kNaN;
        return Same({f.Call([&](orrin_module* m) { return AddPlane(m, negative); }),
                     f.Call([&](orrin_module* m) { return AddPlane(m, nan); })});
    };
    cases["planes-unknown-kind"] = [] {
        Fixture f;
        f.Open();
        orrin_plane alignment = Floor(1);
        alignment.alignment = 9;
        orrin_plane classification = Floor(2);
        classification.classification = 9;
        return Same({f.Call([&](orrin_module* m) { return AddPlane(m, alignment); }),
                     f.Call([&](orrin_module* m) { return AddPlane(m, classification); })});
    };
    cases["planes-unknown-id"] = [] {
        Fixture f;
        f.Open();
        const orrin_plane added = Floor(1);
        const orrin_plane updated = Floor(7);
        const orrin_trackable_id removed{0, 8};
        Outcome outcome =
            Same({f.Call([&](orrin_module* m) {
                      return orrin_ar_planes_changed(m, &added, 1, &updated, 1, nullptr, 0);
                  }),
                  f.Call([&](orrin_module* m) {
                      return orrin_ar_planes_changed(m, &added, 1, nullptr, 0, &removed, 1);
                  })});
        // The whole call was refused: the plane added with it is not there.
        if (AddPlane(f.module(), Floor(1)) != ORRIN_OK) {
            outcome.status = "partly taken";
        }
        return outcome;
    };
    cases["planes-added-twice"] = [] {
        Fixture f;
        f.Open();
        AddPlane(f.module(), Floor(1));
        return f.Call([](orrin_module* m) { return AddPlane(m, Floor(1)); });
    };
    cases["planes-removed-twice"] = [] {
        Fixture f;
        f.Open();
        AddPlane(f.module(), Floor(1));
        const orrin_trackable_id removed[] = {{0, 1}, {0, 1}};
        Outcome outcome = f.Call([&](orrin_module* m) {
            return orrin_ar_planes_changed(m, nullptr, 0, nullptr, 0, removed, 2);
        });
        // The whole call was refused: the plane is still there to be removed.
        if (orrin_ar_planes_changed(f.module(), nullptr, 0, nullptr, 0, removed, 1) != ORRIN_OK) {
            outcome.status = "partly taken";
        }
        return outcome;
    };
    cases["camera-frame-null"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_ar_camera_frame(m, nullptr); });
    };
    cases["camera-frame-brightness"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const orrin_camera_frame frame{1, kNaN, nullptr};
            return orrin_ar_camera_frame(m, &frame);
        });
    };
    cases["image-bad-layout"] = [] {
        Fixture f;
        f.Open();
        const orrin_image images[] = {
            Image(17, 4, 4, 12),                        // no such format
            Image(ORRIN_PIXEL_FORMAT_RGB24, 0, 4, 12),  // no width
            Image(ORRIN_PIXEL_FORMAT_RGB24, 4, 4, 11),  // a stride short of a row
            Image(ORRIN_PIXEL_FORMAT_NV21, 4, 4, 4),    // no chroma plane
        };
        auto frame = [&](const orrin_image& image) {
            return f.Call([&](orrin_module* m) { return CameraFrame(m, image); });
        };
        return Same({frame(images[0]), frame(images[1]), frame(images[2]), frame(images[3])});
    };
    cases["depth-null"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_ar_depth(m, nullptr, nullptr); });
    };
    cases["depth-wrong-format"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const orrin_image depth = Image(ORRIN_PIXEL_FORMAT_RGB24, 2, 2, 6);
            return orrin_ar_depth(m, &depth, nullptr);
        });
    };
    cases["depth-confidence-size"] = [] {
        return Fixture().Open().Call([](orrin_module* m) {
            const orrin_image depth = Image(ORRIN_PIXEL_FORMAT_R16, 4, 4, 8);
            const orrin_image confidence = Image(ORRIN_PIXEL_FORMAT_R8, 2, 2, 2);
            return orrin_ar_depth(m, &depth, &confidence);
        });
    };
    cases["point-cloud-bad"] = [] {
        Fixture f;
        f.Open();
        const float points[] = {0.0f, kNaN, 1.0f};
        return Same({f.Call([](orrin_module* m) {
                         return orrin_ar_point_cloud(m, {0, 1}, nullptr, 3);
                     }),
                     f.Call([&](orrin_module* m) {
                         return orrin_ar_point_cloud(m, {0, 1}, points, 1);
                     })});
    };
    cases["device-frame-null"] = [] {
        return Fixture().Open(R"({"Type":101})").Call([](orrin_module* m) {
            return orrin_device_camera_frame(m, nullptr, 0, nullptr);
        });
    };
    cases["feed-from-callback"] = [] {
        return Fixture().FromCallback([](orrin_module* m) {
            const orrin_pose pose = Identity();
            return orrin_ar_camera(m, &pose);
        });
    };
    cases["wanted-null-module"] = [] { return Outcome{StatusName(orrin_ar_wanted(nullptr)), 0}; };
    cases["wanted-from-callback"] = [] {
        return Fixture().FromCallback([](orrin_module* m) { return orrin_ar_wanted(m); });
    };

    // --- screen and input --------------------------------------------------------------------
    cases["screen-bad"] = [] {
        Fixture f;
        return Same({f.Call([](orrin_module* m) {
                         return orrin_screen(m, 0, 1920, ORRIN_ORIENTATION_PORTRAIT);
                     }),
                     f.Call([](orrin_module* m) { return orrin_screen(m, 1080, 1920, 4); })});
    };
    cases["touch-bad"] = [] {
        Fixture f;
        return Same({f.Call([](orrin_module* m) { return orrin_touch(m, 0, 5, 10.0f, 10.0f); }),
                     f.Call([](orrin_module* m) {
                         return orrin_touch(m, 0, ORRIN_TOUCH_BEGAN, kNaN, 1.0f);
                     })});
    };
    cases["touch-finger-not-down"] = [] {
        return Fixture().Call(
            [](orrin_module* m) { return orrin_touch(m, 3, ORRIN_TOUCH_MOVED, 10.0f, 10.0f); });
    };
    cases["touch-too-many-fingers"] = [] {
        Fixture f;
        for (int32_t finger = 0; finger < 32; ++finger) {
            orrin_touch(f.module(), finger, ORRIN_TOUCH_BEGAN, 10.0f, 10.0f);
        }
        return f.Call(
            [](orrin_module* m) { return orrin_touch(m, 32, ORRIN_TOUCH_BEGAN, 10.0f, 10.0f); });
    };
    cases["press-null"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_press(m, nullptr); });
    };
    cases["press-unknown"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_press(m, "OkButton"); });
    };
    cases["press-not-a-button"] = [] {
        return Fixture().Open().Call([](orrin_module* m) { return orrin_press(m, "Canvas"); });
    };
    cases["press-hidden"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_press(m, "AddCornerButton"); });
    };
    cases["drag-bad"] = [] {
        Fixture f;
        f.Open();
        return Same({f.Call([](orrin_module* m) {
                         return orrin_drag(m, nullptr, ORRIN_TOUCH_BEGAN, 1.0f, 1.0f);
                     }),
                     f.Call([](orrin_module* m) { return orrin_drag(m, "Canvas", 7, 1.0f, 1.0f); }),
                     f.Call([](orrin_module* m) {
                         return orrin_drag(m, "Canvas", ORRIN_TOUCH_MOVED, 1.0f, 1.0f);
                     })});
    };
    cases["drag-unknown"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_drag(m, "Slider", ORRIN_TOUCH_BEGAN, 1.0f, 1.0f); });
    };
    // The argument checks come before the name is looked up, so "Canvas" stands for any field.
    cases["set-text-null"] = [] {
        Fixture f;
        f.Open();
        return Same({f.Call([](orrin_module* m) { return orrin_set_text(m, nullptr, "x"); }),
                     f.Call([](orrin_module* m) { return orrin_set_text(m, "Canvas", nullptr); })});
    };
    cases["set-text-too-long"] = [] {
        const std::string text(ORRIN_MAX_INPUT_TEXT + 1, 'x');
        return Fixture().Open().Call(
            [&](orrin_module* m) { return orrin_set_text(m, "Canvas", text.c_str()); });
    };
    cases["set-text-not-utf8"] = [] {
        Fixture f;
        f.Open();
        return Same(
            {f.Call([](orrin_module* m) { return orrin_set_text(m, "Canvas", "\xC0\xAF"); }),
             f.Call([](orrin_module* m) { return orrin_set_text(m, "Canvas", "ab\xE2\x82"); })});
    };
    cases["set-text-unknown"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_set_text(m, "NoSuchField", "x"); });
    };
    cases["set-text-not-a-field"] = [] {
        return Fixture().Open().Call(
            [](orrin_module* m) { return orrin_set_text(m, "Canvas", "x"); });
    };
    cases["mouse-bad"] = [] {
        Fixture f;
        f.Open();
        return Same(
            {f.Call([](orrin_module* m) { return orrin_mouse(m, kNaN, 1.0f, 0, 0.0f); }),
             f.Call([](orrin_module* m) { return orrin_mouse(m, 1.0f, kInfinity, 0, 0.0f); }),
             f.Call([](orrin_module* m) { return orrin_mouse(m, 1.0f, 1.0f, 0, kNaN); }),
             f.Call([](orrin_module* m) { return orrin_mouse(m, 1.0f, 1.0f, 8, 0.0f); }),
             f.Call([](orrin_module* m) { return orrin_mouse(m, 1.0f, 1.0f, -1, 0.0f); }),
             f.Call([](orrin_module* m) {
                 orrin_mouse(m, 1.0f, 1.0f, 0, std::numeric_limits<float>::max());
                 return orrin_mouse(m, 1.0f, 1.0f, 0, std::numeric_limits<float>::max());
             })});
    };
    return cases;
}

// The line count is kept as text, so a cell that holds anything but the plain number, such as a
// range, fails the comparison and is shown as written.
struct Row {
    std::string id;
    std::string status;
    std::string lines;
};

// Strips spaces and backquotes from both ends and leaves those inside alone. A text made of
// nothing else gives an empty string, and in that case the substring is never taken.
std::string Trim(std::string text) {
    const size_t first = text.find_first_not_of(" `");
    const size_t last = text.find_last_not_of(" `");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The rows of the table under the guide's "Errors" heading: | `id` | call | argument | status |
// lines | what happens |.
std::vector<Row> TableRows(const std::string& guide) {
    std::vector<Row> rows;
    // The leading newline ties the match to the start of a line. The section number is part of the
    // search, so renumbering the guide gives no rows and the test stops with a message.
    const size_t section = guide.find("\n## 11. Errors");
    if (section == std::string::npos) {
        return rows;
    }
    std::istringstream lines(guide.substr(section + 1));
    std::string line;
    std::getline(lines, line);  // the heading
    // The section ends at the next heading of the same level. A deeper heading does not end it,
    // because its third character is another # and not a space.
    while (std::getline(lines, line) && line.rfind("## ", 0) != 0) {
        // Only lines whose first cell opens with a backquote are cases; this skips the column
        // titles, the line of dashes and ordinary text.
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        // Dropping the first bar makes the id cell 0, which puts the status in cell 3 and the line
        // count in cell 4. A bar inside a cell would shift the ones after it.
        std::istringstream cellText(line.substr(1));
        std::string cell;
        while (std::getline(cellText, cell, '|')) {
            cells.push_back(Trim(cell));
        }
        // A row with fewer cells is left out without a message here, but its case is then reported
        // as having no row.
        if (cells.size() >= 5) {
            rows.push_back({cells[0], cells[3], cells[4]});
        }
    }
    return rows;
}

TEST(HostGuideErrorsTest, EveryRowHoldsAndEveryCaseHasARow) {
    std::ifstream in(kDocs / "host-guide.md");
    std::ostringstream guide;
    guide << in.rdbuf();
    const std::vector<Row> rows = TableRows(guide.str());
    // A guide that could not be opened gives an empty text and so no rows, which is caught here
    // before every case is reported as missing from the table.
    ASSERT_FALSE(rows.empty()) << "no errors table in docs/host-guide.md";

    const auto cases = Cases();
    std::set<std::string> seen;
    for (const Row& row : rows) {
        // The id is recorded before its case is looked up. The checks in this loop do not stop the
        // test, so one run reports every row that does not hold.
        EXPECT_TRUE(seen.insert(row.id).second) << "row " << row.id << " twice";
        const auto found = cases.find(row.id);
        if (found == cases.end()) {
            ADD_FAILURE() << "row " << row.id << " has no case";
            continue;
        }
        const Outcome outcome = found->second();
        EXPECT_EQ(outcome.status, row.status) << row.id;
        EXPECT_EQ(std::to_string(outcome.errorLines), row.lines) << row.id;
    }
    // This is the other direction: the loop above finds rows without a case, this one finds cases
    // that no row named and that were therefore never run.
    for (const auto& [id, run] : cases) {
        EXPECT_TRUE(seen.count(id)) << "case " << id << " has no row";
    }
}

}  // namespace
}  // namespace orrin
