/*
 * Collects log lines in one module-wide store and redraws the text element when lines were added.
 * The static calls reach the store without a component. A component copies its own text element
 * and count over the module-wide ones when it wakes or is changed, so the latest to do so decides
 * what is shown.
 */
#include "bridge/Logger.h"

#include "platform/runtime/Player.h"

namespace orrin {

namespace {
LoggerStatics& Statics() {
    return platform::Player::Current().Statics<LoggerStatics>();
}
}  // namespace

void Logger::Log(std::string_view message) {
    Statics().s_Log.Append(message);
}

void Logger::Log(std::string&& message) {
    Statics().s_Log.Append(std::move(message));
}

OnScreenLogLines& Logger::Lines() {
    return Statics().s_Log;
}

void Logger::SetLogText(platform::Text* text) {
    m_LogText = text;
    Statics().s_LogText = text;
}

void Logger::SetVisibleMessageCount(int count) {
    m_VisibleMessageCount = count;
    LoggerStatics& statics = Statics();
    statics.s_VisibleMessageCount = count;
    // A negative count becomes 0, since a plain cast would turn -1 into a huge size.
    statics.s_Log.SetMinimumKept(count > 0 ? static_cast<size_t>(count) : 0);
}

void Logger::Awake() {
    LoggerStatics& statics = Statics();
    statics.s_LogText = m_LogText;
    statics.s_VisibleMessageCount = m_VisibleMessageCount;
    statics.s_Log.SetMinimumKept(m_VisibleMessageCount > 0 ? size_t(m_VisibleMessageCount) : 0);
    Log("Log console initialized.");
}

void Logger::Update() {
    LoggerStatics& statics = Statics();
    OnScreenLogLines& lines = statics.s_Log;
    // The total keeps growing even when old lines are dropped, so comparing it detects new ones. A
    // fresh component starts at 0 and therefore also draws lines left from an earlier scene.
    if (lines.totalCount() == m_LastMessageCount) {
        return;
    }
    m_LastMessageCount = lines.FormatNewest(statics.s_VisibleMessageCount, statics.s_StringBuilder);
    // Without its text element the log still collects lines; it just shows nothing.
    if (platform::Text* text = statics.s_LogText.get()) {
        text->SetText(statics.s_StringBuilder);
    }
}

}  // namespace orrin
