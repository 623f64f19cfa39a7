#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"
#include "sim/CornerRecogniser.h"
#include "sim/ModuleView.h"
#include "sim/SensorCaptureHost.h"
#include "sim/Transcript.h"
#include "sim/WindoorsRecogniser.h"

namespace orrin::sim {

// The simulated host app. It records every host call in the transcript, answers
// "onOrrinLoaded" with the English texts of the keys asked for, shows the help the capture asks
// for and reports it closed a moment later (message type 4), and takes the room that
// "closeRoom" hands over. With a recogniser attached it also answers each corner frame
// ("sendCornerDetectionTexture", its bytes in the data directory's "ar_ai_corners.tex") with the
// recogniser's report, and with a doors-and-windows recogniser each frame of that step
// ("sendTexture", its bytes in "ar_ai.tex") with that recogniser's answer. Answers wait for the
// host's next turn: a callback never calls back into the module.
class SimHost {
public:
    SimHost(Transcript& transcript, std::string_view englishTranslations);
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // The callbacks to give orrin_create; they point at this host.
    const orrin_host& callbacks() const { return callbacks_; }

    // Corner frames go to `recogniser` (which must outlive this host); their image files are
    // looked for in `dataDir`.
    void AttachRecogniser(CornerRecogniser* recogniser, std::string dataDir);
    // The doors-and-windows step's frames go to `recogniser` (which must outlive this host);
    // their image files are looked for in `dataDir`.
    void AttachWindoorsRecogniser(WindoorsRecogniser* recogniser, std::string dataDir);

    // The sensor capture's host calls go to `sensor` (which must outlive this host), its turns
    // too, and the first message opens the sensor capture instead of the AR capture.
    void AttachSensorHost(SensorCaptureHost* sensor) { sensor_ = sensor; }

    // The host's first message: open the AR capture (the sensor capture with a sensor host).
    int32_t SendFirstMessage(orrin_module* module);
    // A message of type 6 that the host sends once the AR capture is open, in its first turn
    // after the first message (the session's configuration, e.g. whether the device's depth
    // sensor may be used). Empty: none is sent.
    void SetSessionConfig(std::string message) { sessionConfig_ = std::move(message); }
    // The host's turn between two frames: delivers the answers that are due.
    void Turn(orrin_module* module, double now);
    // Reads the capture as the host's own help overlay would: a help asked for is shown, and
    // reported closed kHelpSeconds later.
    void Watch(const CaptureView& capture, double now);

    bool roomHandedOver() const { return closeRoomCalled_; }
    const std::string& roomJson() const { return roomJson_; }
    const std::vector<std::string>& errors() const { return errors_; }
    int helpAnswers() const { return helpAnswers_; }
    // The helps answered, in order, by their type as the capture named them.
    const std::vector<std::string>& answeredHelpTypes() const { return answeredHelpTypes_; }
    bool sessionConfigSent() const { return sessionConfigSent_; }
    int translationsDelivered() const { return translationsDelivered_; }
    // Keys the module asked for that the English texts lack.
    const std::vector<std::string>& untranslatedKeys() const { return untranslated_; }

    static constexpr double kHelpSeconds = 1.0;

private:
    static void OnCall(void* user, const char* method, const orrin_value* args, int32_t argc);
    static void OnLog(void* user, int32_t level, const char* line);
    static void OnVibrate(void* user, int64_t milliseconds);

    void OnTranslationKeys(std::string_view keysJson);
    void OnCornerFrame(const orrin_value* args, int32_t argc);
    void OnWindoorsFrame(const orrin_value* args, int32_t argc);
    void DeliverTranslations(orrin_module* module);

    Transcript& transcript_;
    orrin_host callbacks_ = ORRIN_HOST_INIT;
    std::map<std::string, std::string, std::less<>> english_;
    std::vector<std::string> pendingKeys_;
    bool translationsPending_ = false;
    int translationsDelivered_ = 0;
    std::vector<std::string> untranslated_;
    bool helpPending_ = false;
    double helpDue_ = 0.0;
    std::string helpType_;
    std::string answeredHelp_;
    bool answeredHelpValid_ = false;
    int helpAnswers_ = 0;
    std::vector<std::string> answeredHelpTypes_;
    std::string sessionConfig_;
    bool firstMessageSent_ = false;
    bool sessionConfigSent_ = false;
    bool closeRoomCalled_ = false;
    std::string roomJson_;
    std::vector<std::string> errors_;
    CornerRecogniser* recogniser_ = nullptr;
    std::string dataDir_;
    WindoorsRecogniser* windoors_ = nullptr;
    std::string windoorsDataDir_;
    SensorCaptureHost* sensor_ = nullptr;
    double now_ = 0.0;
};

}  // namespace orrin::sim
