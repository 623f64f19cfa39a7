/*
 * Collects host calls and vibrations in memory as they happen and turns them into JSON text on
 * request. SetClock stores a moment that each later Record call copies into its entry, so it has
 * to run before the calls of that frame. SetDataDir likewise affects only strings recorded after
 * it, because the path is swapped out on recording and not on output.
 */
#include "sim/Transcript.h"

#include "sim/JsonText.h"

namespace orrin::sim {

void Transcript::SetClock(std::int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void Transcript::SetDataDir(std::string path) {
    dataDir_ = std::move(path);
}

void Transcript::RecordCall(const char* method, const orrin_value* args, std::int32_t argc) {
    TranscriptEntry entry;
    entry.frame = frame_;
    entry.time = time_;
    entry.method = method != nullptr ? method : "";
    // Null args give an entry with no arguments, whatever argc says.
    for (std::int32_t i = 0; args != nullptr && i < argc; ++i) {
        TranscriptValue value;
        value.kind = args[i].kind;
        if (value.kind == ORRIN_VALUE_STRING) {
            if (args[i].string != nullptr) {
                value.text = WithoutDataDir(args[i].string);
            } else {
                // A string argument without text is kept as a null, so the arguments after it keep
                // their positions.
                value.kind = ORRIN_VALUE_NULL;
            }
        }
        value.integer = args[i].integer;
        value.boolean = args[i].boolean != 0;
        entry.args.push_back(std::move(value));
    }
    entries_.push_back(std::move(entry));
}

void Transcript::RecordVibration(std::int64_t milliseconds) {
    TranscriptEntry entry;
    entry.frame = frame_;
    entry.time = time_;
    entry.isVibration = true;
    entry.milliseconds = milliseconds;
    entries_.push_back(std::move(entry));
}

// The pointers lead into entries_, so the next Record call may invalidate them.
std::vector<const TranscriptEntry*> Transcript::CallsTo(std::string_view method) const {
    std::vector<const TranscriptEntry*> calls;
    for (const TranscriptEntry& entry : entries_) {
        if (!entry.isVibration && entry.method == method) {
            calls.push_back(&entry);
        }
    }
    return calls;
}

std::string Transcript::ToJsonLines() const {
    std::string lines;
    JsonText line;
    for (const TranscriptEntry& entry : entries_) {
        line.Clear();
        line.BeginObject().Key("frame").Int(entry.frame).Key("time").Number(entry.time);
        if (entry.isVibration) {
            line.Key("vibrate").Int(entry.milliseconds);
        } else {
            line.Key("call").String(entry.method).Key("args").BeginArray();
            for (const TranscriptValue& value : entry.args) {
                switch (value.kind) {
                    case ORRIN_VALUE_STRING:
                        line.String(value.text);
                        break;
                    case ORRIN_VALUE_INT:
                        line.Int(value.integer);
                        break;
                    case ORRIN_VALUE_BOOL:
                        line.Bool(value.boolean);
                        break;
                    default:
                        line.Null();
                }
            }
            line.EndArray();
        }
        line.EndObject();
        lines += line.str();
        lines += '\n';
    }
    return lines;
}

std::string Transcript::WithoutDataDir(std::string text) const {
    // An empty search text matches at every position, so the loop below would never end.
    if (dataDir_.empty()) {
        return text;
    }
    // The search goes on after the 9 characters of "$DATA_DIR", so the placeholder itself is never
    // searched. With "/tmp/a" set, "/tmp/a/x" becomes "$DATA_DIR/x".
    for (size_t at = text.find(dataDir_); at != std::string::npos;
         at = text.find(dataDir_, at + 9)) {
        text.replace(at, dataDir_.size(), "$DATA_DIR");
    }
    return text;
}

}  // namespace orrin::sim
