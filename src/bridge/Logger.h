#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/OnScreenLogLines.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace orrin {

// The on-screen log: lines from anywhere in the module, the newest shown in a text element as
// "NNN> line". The lines belong to the module and outlive scene changes.
class Logger : public platform::Component {
public:
    static constexpr int kDefaultVisibleMessageCount = 40;

    // Appends a line. Safe from any thread that runs for this module.
    static void Log(std::string_view message);
    static void Log(std::string&& message);
    static void Log(const char* message) { Log(std::string_view(message)); }
    static OnScreenLogLines& Lines();

    platform::Text* logText() const { return m_LogText.get(); }
    void SetLogText(platform::Text* text);
    int visibleMessageCount() const { return m_VisibleMessageCount; }
    void SetVisibleMessageCount(int count);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Text> m_LogText;
    int m_VisibleMessageCount = kDefaultVisibleMessageCount;
    uint64_t m_LastMessageCount = 0;
};

// The module-wide side of the on-screen log.
struct LoggerStatics {
    OnScreenLogLines s_Log;
    platform::Ref<platform::Text> s_LogText;
    int s_VisibleMessageCount = Logger::kDefaultVisibleMessageCount;
    std::string s_StringBuilder;
};

}  // namespace orrin
