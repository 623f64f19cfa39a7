// docs/message-catalogue.md held to the code. The page's tables are read here and compared with
// what the module does: the members each record reader asks for and how it reads them, the
// operations a host reaches through the C interface, the type codes and which record each one is
// read as in which scene, the host methods NativeInterface calls, the analytics events, and every
// example text, sent to the operation it is written for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/Module.h"
#include "bridge/AnalyticsConstants.h"
#include "bridge/NativeInterface.h"
#include "bridge/TranslationStrings.h"
#include "bridge/WallItemCatalogSelection.h"
#include "bridge/messages/AiDetectedCornerMessage.h"
#include "bridge/messages/ArConfigurationMessage.h"
#include "bridge/messages/ArDetectionWindowMessage.h"
#include "bridge/messages/InitConfigMessage.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/messages/NativeMessage.h"
#include "bridge/messages/SensorCameraPositionMessage.h"
#include "bridge/messages/SensorConfigMessage.h"
#include "bridge/messages/SensorCornerAddedMessage.h"
#include "bridge/messages/SensorListCornersMessage.h"
#include "bridge/messages/TranslationsNativeMessage.h"
#include "orrin/orrin.h"
#include "platform/json/JsonDocument.h"
#include "platform/runtime/Player.h"
#include "support/EngineFixture.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

#ifndef ORRIN_MESSAGE_CATALOGUE
#error "ORRIN_MESSAGE_CATALOGUE names docs/message-catalogue.md (tests/docs/CMakeLists.txt)"
#endif

namespace orrin {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::TestHost;
using ::testing::UnorderedElementsAreArray;

// ---------------------------------------------------------------------------------------------
// The page, as its tables say it

constexpr std::string_view kNone = "—";

// Takes off spaces only, not tabs: " a b " has its first character at 1 and its last at 3, which
// gives the three characters "a b". A text of nothing but spaces becomes empty.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A cell without the backticks or quotes around a name.
std::string Bare(std::string_view cell) {
    std::string text = Trim(cell);
    // Goes on while both ends match, so a quoted name inside backticks loses both layers. The size
    // check keeps a lone backtick from being taken for a pair.
    while (text.size() >= 2 && (text.front() == '`' || text.front() == '"') &&
           text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a closing separator yields a last empty
    // part: "a," gives "a" and "". An empty text gives one empty part, which means the result
    // always has a front and a back.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// "| a | b |" → {"a", "b"}.
std::vector<std::string> Cells(std::string_view line) {
    // Splitting "| a | b |" gives "", "a", "b", "", and the outer two are dropped. The line must
    // contain at least one bar, as Parse makes sure before calling; a row without its closing bar
    // would lose its last cell.
    std::vector<std::string> cells = Split(line, '|');
    return {cells.begin() + 1, cells.end() - 1};
}

struct Catalogue {
    struct Operation {
        std::string object, operation;
        std::vector<std::string> scenes;
    };
    struct Type {
        int32_t code = 0;
        std::string constant, scene, object, operation, record;  // object empty: no operation
    };
    struct Member {
        std::string name, jsonType;
    };
    struct Record {
        // "exact" or "tolerant", the word that follows "Reading: " under the record's heading.
        std::string reading;
        std::vector<Member> members;
    };
    struct Example {
        std::string heading, scene, object, operation, text;  // scene empty: sent nowhere
    };
    struct HostCall {
        std::string operation, method;  // method empty: reaches no host
        // The kinds of the arguments, in the order in which the method receives them.
        std::vector<std::string> kinds;
    };

    std::vector<Operation> operations;
    std::vector<Type> types;
    // Keyed by the heading without backticks. The "Reading:" line and the member table fill the
    // same entry, whichever of them comes first.
    std::map<std::string, Record> records;
    std::vector<Example> examples;
    std::vector<HostCall> hostCalls;
    std::vector<std::string> events;

    static const Catalogue& Get() {
        // The page is parsed once, on first use, and shared by the whole test program. A failed
        // expectation while loading is therefore reported by whichever test asks first.
        static const Catalogue catalogue = Load(ORRIN_MESSAGE_CATALOGUE);
        return catalogue;
    }

    bool Lists(const std::string& object, const std::string& operation,
               const std::string& scene) const {
        for (const Operation& listed : operations) {
            // Object, operation and scene have to agree within one row; an operation listed for
            // another object or scene does not count.
            if (listed.object == object && listed.operation == operation &&
                std::find(listed.scenes.begin(), listed.scenes.end(), scene) !=
                    listed.scenes.end()) {
                return true;
            }
        }
        return false;
    }

    // Every member a record's reader reads: the NativeMessage members, then its own.
    std::vector<Member> AllMembers(const std::string& record) const {
        // at() throws for a record that has no table, so callers check that the record is there
        // before they ask.
        std::vector<Member> members = records.at("NativeMessage").members;
        // Without this condition the shared members would be listed twice for NativeMessage
        // itself.
        if (record != "NativeMessage") {
            const auto& own = records.at(record).members;
            members.insert(members.end(), own.begin(), own.end());
        }
        return members;
    }

private:
    static Catalogue Load(const char* path) {
        std::ifstream file(path);
        // Loading goes on after a failure and yields an empty catalogue, which is why several
        // tests first assert that their table is not empty.
        EXPECT_TRUE(file) << "cannot read " << path;
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        Catalogue catalogue;
        catalogue.Parse(lines);
        return catalogue;
    }

    void Parse(const std::vector<std::string>& lines) {
        // The latest "##" and "###" titles, carried from line to line: they decide what a table or
        // an example further down belongs to.
        std::string section, heading;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // This does not catch "### " lines, whose third character is another '#'. The heading
            // is cleared so that the last one of a section does not reach into the next.
            if (line.starts_with("## ")) {
                section = line.substr(3);
                heading.clear();
            } else if (line.starts_with("### ")) {
                heading = line.substr(4);
            } else if (line.starts_with("Reading: ") && section == "Records") {
                // The word between "Reading: " (9 characters) and the first full stop: in
                // "Reading: exact." the stop is at 14, so 5 characters are taken.
                records[Bare(heading)].reading = line.substr(9, line.find('.') - 9);
            } else if (line.starts_with("Example (")) {
                Example example{heading, "", "", "", ""};
                // "Example (Scene, Object.Operation):" or "Example (read by no operation):"
                EXPECT_TRUE(line.ends_with("):")) << line;
                // Cuts the 9 characters of "Example (" and the 2 of "):". A scene with an
                // operation leaves two parts at the comma, while "read by no operation" leaves one
                // and keeps the scene empty.
                const std::vector<std::string> target =
                    Split(std::string_view(line).substr(9, line.size() - 11), ',');
                if (target.size() == 2) {
                    const std::vector<std::string> operation = Split(target[1], '.');
                    EXPECT_EQ(operation.size(), 2u) << line;
                    example.scene = target[0];
                    example.object = operation.front();
                    example.operation = operation.back();
                } else {
                    EXPECT_EQ(line, "Example (read by no operation):");
                }
                EXPECT_EQ(i + 1 < lines.size() ? lines[i + 1] : "", "```json") << line;
                // Starts two lines on, past the opening fence, and stops on the closing one, which
                // the outer loop's increment then steps over. The lines are joined without breaks,
                // which JSON allows between its tokens.
                for (i += 2; i < lines.size() && lines[i] != "```"; ++i) {
                    example.text += lines[i];
                }
                examples.push_back(example);
            } else if (line.starts_with("|")) {
                const std::vector<std::string> header = Cells(line);
                std::vector<std::vector<std::string>> rows;
                // Skips the header and the ruler line beneath it. A row of another width is
                // reported but still handed on.
                for (i += 2; i < lines.size() && lines[i].starts_with("|"); ++i) {
                    rows.push_back(Cells(lines[i]));
                    EXPECT_EQ(rows.back().size(), header.size()) << lines[i];
                }
                --i;
                TakeTable(section, heading, header.front(), rows);
            }
        }
    }

    void TakeTable(const std::string& section, const std::string& heading,
                   const std::string& firstColumn,
                   const std::vector<std::vector<std::string>>& rows) {
        for (const std::vector<std::string>& row : rows) {
            // The branches below read a third cell, so shorter rows are left out, whichever table
            // they stand in.
            if (row.size() < 3) {
                continue;
            }
            // Section and first column title together pick the table, since "Host calls" holds
            // two. A table that matches no branch is ignored, so renaming a column on the page
            // empties its list here.
            if (section == "Operations" && firstColumn == "Object") {
                std::vector<std::string> scenes;
                for (const std::string& scene : Split(row[2], ',')) {
                    scenes.push_back(Bare(scene));
                }
                operations.push_back({Bare(row[0]), Bare(row[1]), scenes});
            } else if (section == "Message types" && firstColumn == "Type") {
                // The columns are code, constant, scene, "Object.Operation" and record. stoi
                // throws if the first cell does not begin with a number.
                Type type{std::stoi(row[0]), Bare(row[1]), "", "", "", Bare(row[4])};
                // A dash for the scene leaves scene, object and operation empty, the form that an
                // example sent nowhere has too, so the two can be matched later.
                if (row[2] != kNone) {
                    type.scene = Bare(row[2]);
                    const std::vector<std::string> target = Split(Bare(row[3]), '.');
                    type.object = target.front();
                    type.operation = target.back();
                }
                types.push_back(type);
            } else if (section == "Records" && firstColumn == "Member") {
                records[Bare(heading)].members.push_back({Bare(row[0]), Bare(row[1])});
            } else if (section == "Host calls" && firstColumn == "Interface operation") {
                HostCall call{Bare(row[0]), "", {}};
                if (row[1] != kNone) {
                    call.method = Bare(row[1]);
                    const std::string arguments = Trim(row[2]);
                    // Takes off the one character that encloses the list at either end: "(string
                    // a, int b)" becomes "string a, int b", and the first word of each part gives
                    // "string" and "int".
                    const std::string inside = arguments.substr(1, arguments.size() - 2);
                    for (const std::string& argument : Split(inside, ',')) {
                        // A method without arguments, "()", still leaves one empty part after the
                        // split; it must not count as a kind.
                        if (!argument.empty()) {
                            call.kinds.push_back(argument.substr(0, argument.find(' ')));
                        }
                    }
                }
                hostCalls.push_back(call);
            } else if (section == "Host calls" && firstColumn == "Constant") {
                // Row order is kept, because the events are later compared in sequence.
                events.push_back(Bare(row[1]));
            }
        }
    }
};

// Spelled as the "scene" query reports them, which Open checks.
const std::vector<std::string> kScenes = {"Bootstrap", "ArCapture", "SensorCapture"};

// ---------------------------------------------------------------------------------------------
// The code, as the module shows it

// The records a player's readers finish while the watch lives, with the members each asked for.
class RecordWatch {
public:
    struct Seen {
        std::string record;
        std::vector<std::string> members;
    };

    // The observer is set inside the player's scope, as the destructor's reset is, so both act on
    // the same player. It holds a pointer to this object, which must therefore stay where it is.
    explicit RecordWatch(platform::Player& player) : player_(player) {
        platform::Player::Scope scope(player_);
        SetRecordObserver(
            [this](std::string_view record, std::span<const std::string_view> members) {
                // Names and members arrive as views and are copied, so the list stays valid after
                // the reader has returned.
                seen.push_back({std::string(record), {members.begin(), members.end()}});
            });
    }
    ~RecordWatch() {
        platform::Player::Scope scope(player_);
        // Leaves no observer behind that would write into a destroyed list when the player reads
        // its next record.
        SetRecordObserver({});
    }
    // A copy would not be the object the observer writes to, yet its destructor would switch the
    // observer off.
    RecordWatch(const RecordWatch&) = delete;
    RecordWatch& operator=(const RecordWatch&) = delete;

    // In the order in which the records were finished, repeats included.
    std::vector<std::string> Records() const {
        std::vector<std::string> names;
        for (const Seen& record : seen) {
            names.push_back(record.record);
        }
        return names;
    }

    // Open to the tests, which clear it between messages to tell apart what each one caused.
    std::vector<Seen> seen;

private:
    // Has to outlive the watch, whose destructor still enters its scope. Tests declare the watch
    // after the host or player, so it is destroyed first.
    platform::Player& player_;
};

using ReadFunction = std::function<bool(const platform::JsonDocument&, std::string&)>;

// Gives readers with different record types one signature, so that they fit in one table. The
// record filled in is thrown away: the tests look at whether the text was taken and at what the
// observer saw.
template <class Record, bool (*Read)(const platform::JsonDocument&, Record&, std::string&)>
bool ReadInto(const platform::JsonDocument& document, std::string& error) {
    Record record;
    return Read(document, record, error);
}

// Every record reader of the module.
const ReadFunction kReaders[] = {
    ReadInto<NativeMessage, &ReadBareNativeMessage>,
    ReadInto<ArDetectionWindowMessage, &ReadArDetectionWindowMessage>,
    ReadInto<WallItemCatalogSelection, &ReadWallItemCatalogSelection>,
    ReadInto<AiDetectedCornerMessage, &ReadAiDetectedCornerMessage>,
    ReadInto<InitConfigMessage, &ReadInitConfigMessage>,
    ReadInto<ArConfigurationMessage, &ReadArConfigurationMessage>,
    ReadInto<SensorCameraPositionMessage, &ReadSensorCameraPositionMessage>,
    ReadInto<SensorCornerAddedMessage, &ReadSensorCornerAddedMessage>,
    ReadInto<SensorListCornersMessage, &ReadSensorListCornersMessage>,
    ReadInto<SensorConfigMessage, &ReadSensorConfigMessage>,
    ReadInto<TranslationsNativeMessage, &ReadTranslationsNativeMessage>,
};

// A value each JSON type of the page takes, and one it refuses in either reading mode.
struct Sample {
    const char* taken;
    // Must be refused by tolerant readers as well, because the test of letter case uses the
    // refusal as its sign that the member was found.
    const char* refused;
};
// The keys are the type names as the page writes them, so a new type in its tables needs an entry
// here. The Vec3 array includes a null element to show that one is accepted.
const std::map<std::string, Sample> kSamples = {
    {"bool", {"true", "1"}},
    {"integer", {"7", "1.5"}},
    {"number", {"1.5", "\"1.5\""}},
    {"string", {"\"text\"", "1"}},
    {"string or null", {"null", "1"}},
    {"Vec3", {R"({"x":1,"y":2,"z":3})", "[1,2,3]"}},
    {"Vec2", {R"({"x":1,"y":2})", "[1,2]"}},
    {"array of Vec3", {R"([{"x":1,"y":2,"z":3},null])", R"({"x":1})"}},
    {"array of Vec2", {R"([{"x":1,"y":2}])", R"({"x":1})"}},
    {"object of strings", {R"({"key":"text"})", R"({"key":1})"}},
};

// The value is inserted as raw JSON, so a string has to bring its own quotes: "Type" with 7 gives
// {"Type":7}. Nothing is escaped.
std::string ObjectWith(std::string_view member, std::string_view value) {
    return "{\"" + std::string(member) + "\":" + std::string(value) + "}";
}

// The same name with every ASCII letter's case turned over.
std::string CaseTurned(std::string name) {
    for (char& c : name) {
        // The character functions are undefined for negative values, which a plain char can have.
        // "Type" becomes "tYPE"; digits and underscores stay as they are.
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(byte) ? std::tolower(byte) : std::toupper(byte));
    }
    return name;
}

// Looks at the outermost object only. The keys are copied, since the parser that owns them ends
// with the function.
std::vector<std::string> TopLevelKeys(const std::string& text) {
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    std::vector<std::string> keys;
    EXPECT_EQ(parser.parse(text).get(object), simdjson::SUCCESS) << text;
    for (const auto member : object) {
        keys.emplace_back(member.key);
    }
    return keys;
}

std::optional<int64_t> TypeOf(const std::string& text) {
    simdjson::dom::parser parser;
    int64_t type = 0;
    // Text that does not parse, a missing "Type" and one that is not an integer all end here. An
    // empty optional equals no code, so such an example matches no type.
    if (parser.parse(text)["Type"].get(type) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return type;
}

std::string Inspect(TestHost& host, const char* query) {
    const char* json = nullptr;
    EXPECT_EQ(orrin_inspect(host.module(), query, &json), ORRIN_OK) << query;
    // Building a string from a null pointer is undefined, so a null result becomes an empty text.
    return json != nullptr ? json : "";
}

// Opens `scene` the way a host does, with the first message, and forgets what that recorded. The
// sensor capture also gets its camera set-up and a first pose, without which it takes no corner.
void Open(TestHost& host, const std::string& scene) {
    if (scene == "ArCapture") {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    } else if (scene == "SensorCapture") {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})");
        host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                  R"({"Type":9,"FovX":1000})");
        host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                  R"({"Type":6,"CameraPosition":{"x":0,"y":1.6,"z":0},"CameraRotation":null})");
    }
    host.Frames(1);
    simdjson::dom::parser parser;
    std::string_view name;
    const std::string inspected = Inspect(host, "scene");
    ASSERT_EQ(parser.parse(inspected)["name"].get(name), simdjson::SUCCESS);
    ASSERT_EQ(name, scene);
    host.ClearRecords();
}

std::set<std::string> ActiveObjectNames(TestHost& host) {
    std::set<std::string> names;
    for (const testing::ObjectView& object :
         testing::ModuleSnapshot::Objects(host.module()).objects) {
        names.insert(object.name);
    }
    return names;
}

platform::Player& PlayerOf(TestHost& host) {
    // Goes behind the C interface to the module's own player, since that is where a RecordWatch
    // has to be set.
    return host.module()->module.player();
}

// ---------------------------------------------------------------------------------------------
// Records

class MessageCatalogueTest : public testing::EngineFixture {
protected:
    struct Outcome {
        bool ok = false;
        std::string record;
        std::vector<std::string> members;
    };

    // One reading of `text` by `read`: whether it took the text, and the record it finished.
    Outcome Read(const ReadFunction& read, std::string_view text) {
        // Old entries have to go first, or the count below and back() would include an earlier
        // reading.
        watch.seen.clear();
        platform::JsonDocument document;
        document.Parse(text);
        std::string error;
        Outcome outcome;
        outcome.ok = read(document, error);
        // Holds for refused texts too: a reader reports its record even when it fails, which is
        // how the tests can name the record in either case.
        EXPECT_EQ(watch.seen.size(), 1u) << "a reader finishes one record";
        if (!watch.seen.empty()) {
            outcome.record = watch.seen.back().record;
            outcome.members = watch.seen.back().members;
        }
        return outcome;
    }

    // The reader table carries no names, so each reader is run on "{}" and known by the record it
    // reports. This overwrites what the watch last saw. Null means that no reader reports the
    // name.
    const ReadFunction* ReaderOf(const std::string& record) {
        for (const ReadFunction& reader : kReaders) {
            if (Read(reader, "{}").record == record) {
                return &reader;
            }
        }
        return nullptr;
    }

    const Catalogue& doc = Catalogue::Get();
    // The player belongs to the base fixture, which is built before this member and destroyed
    // after it, as the watch requires.
    RecordWatch watch{player};
};

TEST_F(MessageCatalogueTest, EachRecordTableListsTheMembersItsReaderAsksFor) {
    ASSERT_TRUE(doc.records.contains("NativeMessage"));
    std::set<std::string> read;
    for (const ReadFunction& reader : kReaders) {
        const Outcome outcome = Read(reader, "{}");
        // An empty object is enough to learn the members, because a reader asks for each of them
        // whether or not it is there.
        EXPECT_TRUE(outcome.ok) << outcome.record << ": nothing is required";
        read.insert(outcome.record);
        if (!doc.records.contains(outcome.record)) {
            ADD_FAILURE() << "record " << outcome.record << " has no table";
            // AllMembers would throw for a record without a table, so the loop moves on and the
            // remaining readers are still checked.
            continue;
        }
        std::vector<std::string> listed;
        for (const Catalogue::Member& member : doc.AllMembers(outcome.record)) {
            listed.push_back(member.name);
        }
        // Order is free but numbers are not: a member listed twice, or asked for twice, fails as a
        // missing one does.
        EXPECT_THAT(outcome.members, UnorderedElementsAreArray(listed)) << outcome.record;
    }
    // The other direction, which finds tables left on the page after their reader has gone or
    // changed its name.
    for (const auto& [name, record] : doc.records) {
        EXPECT_TRUE(read.contains(name)) << "the table of " << name << " names no reader's record";
    }
}

TEST_F(MessageCatalogueTest, ReadingModeAndJsonTypeOfEveryMemberAreTheReaders) {
    for (const ReadFunction& reader : kReaders) {
        const std::string record = Read(reader, "{}").record;
        if (!doc.records.contains(record)) {
            continue;  // reported by the member test
        }
        const std::string& reading = doc.records.at(record).reading;
        ASSERT_TRUE(reading == "exact" || reading == "tolerant") << record << ": " << reading;
        for (const Catalogue::Member& member : doc.AllMembers(record)) {
            const auto sample = kSamples.find(member.jsonType);
            ASSERT_NE(sample, kSamples.end())
                << record << "." << member.name << ": unknown type " << member.jsonType;
            const std::string where = record + "." + member.name;
            // The pair proves the type: the taken value shows that it is accepted, and the refused
            // one that the reader really looks at the member under this name.
            EXPECT_TRUE(Read(reader, ObjectWith(member.name, sample->second.taken)).ok) << where;
            EXPECT_FALSE(Read(reader, ObjectWith(member.name, sample->second.refused)).ok) << where;
            // Only a tolerant reader sees the member under a name of turned letter case.
            const bool matchedTurned =
                !Read(reader, ObjectWith(CaseTurned(member.name), sample->second.refused)).ok;
            // An unknown name is ignored together with its value. For "Type", an exact reader
            // passes over "tYPE" and succeeds despite the bad value, while a tolerant one finds it
            // and fails.
            EXPECT_EQ(matchedTurned ? "tolerant" : "exact", reading) << where;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Operations

TEST(MessageCatalogueOperationsTest, EveryListedOperationIsReachableInItsScenes) {
    const Catalogue& doc = Catalogue::Get();
    // With an empty table the loops below would check nothing and still pass.
    ASSERT_FALSE(doc.operations.empty());
    for (const Catalogue::Operation& listed : doc.operations) {
        for (const std::string& scene : listed.scenes) {
            ASSERT_THAT(kScenes, ::testing::Contains(scene)) << listed.object;
            // A new host for each pair, since the operation just sent may have changed the scene
            // or the objects in it.
            TestHost host;
            Open(host, scene);
            // "{}" need not suit the operation. Any other result, an error included, shows that
            // the object and its operation were found.
            EXPECT_NE(host.Send(listed.object, listed.operation, "{}"), ORRIN_ERROR_NOT_FOUND)
                << listed.object << "." << listed.operation << " in " << scene;
        }
    }
}

TEST(MessageCatalogueOperationsTest, NoActiveObjectHasAnOperationTheTableDoesNotList) {
    const Catalogue& doc = Catalogue::Get();
    // The listed names, and operations the module's objects carry for their own use.
    std::set<std::string> names = {
        "Undo",        "FinishCapture",       "OnRoomClosed",     "Log",
        "OnDoneClick", "OnHelpMessageClosed", "OnAddCornerClick", "OnUndoCornerClick"};
    // Each name is tried on each active object, so an operation listed for one object is also
    // tested on those that should not have it.
    for (const Catalogue::Operation& listed : doc.operations) {
        names.insert(listed.operation);
    }
    for (const std::string& scene : kScenes) {
        // One host serves the whole scene, because listed combinations are skipped and the ones
        // sent are expected to be refused before they run.
        TestHost host;
        Open(host, scene);
        for (const std::string& object : ActiveObjectNames(host)) {
            for (const std::string& operation : names) {
                if (!doc.Lists(object, operation, scene)) {
                    EXPECT_EQ(host.Send(object, operation, "{}"), ORRIN_ERROR_NOT_FOUND)
                        << object << "." << operation << " in " << scene;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Message types

TEST(MessageCatalogueTypesTest, TypeTableHoldsTheConstantsOfNativeMessage) {
    using Constant = std::pair<std::string, int32_t>;
    // Written out by hand, so a new type constant needs an entry here as well as a row on the
    // page.
    const std::vector<Constant> constants = {
        {"TYPE_TRANSLATIONS", NativeMessage::TYPE_TRANSLATIONS},
        {"TYPE_WINDOOR_DETECTION", NativeMessage::TYPE_WINDOOR_DETECTION},
        {"TYPE_WINDOOR_SYMBOL_CHANGED", NativeMessage::TYPE_WINDOOR_SYMBOL_CHANGED},
        {"TYPE_USE_IMPERIAL", NativeMessage::TYPE_USE_IMPERIAL},
        {"TYPE_HELP_CLOSED", NativeMessage::TYPE_HELP_CLOSED},
        {"TYPE_CORNER_DETECTION", NativeMessage::TYPE_CORNER_DETECTION},
        {"TYPE_CONFIG_INIT", NativeMessage::TYPE_CONFIG_INIT},
        {"TYPE_SENSOR_CAMERA_POSITION", NativeMessage::TYPE_SENSOR_CAMERA_POSITION},
        {"TYPE_SENSOR_CORNER_ADDED", NativeMessage::TYPE_SENSOR_CORNER_ADDED},
        {"TYPE_SENSOR_LIST_CORNERS", NativeMessage::TYPE_SENSOR_LIST_CORNERS},
        {"TYPE_SENSOR_CONFIG", NativeMessage::TYPE_SENSOR_CONFIG},
        {"TYPE_AR_CONFIG", NativeMessage::TYPE_AR_CONFIG},
        {"TYPE_BOOTSTRAP_AR", NativeMessage::TYPE_BOOTSTRAP_AR},
        {"TYPE_BOOTSTRAP_SENSOR", NativeMessage::TYPE_BOOTSTRAP_SENSOR},
    };
    std::vector<Constant> listed;
    for (const Catalogue::Type& type : Catalogue::Get().types) {
        listed.emplace_back(type.constant, type.code);
        EXPECT_TRUE(Catalogue::Get().records.contains(type.record))
            << type.constant << ": no table for " << type.record;
    }
    // Compares name and code as a pair and in both directions: a wrong code, a missing row and a
    // surplus row all fail.
    EXPECT_THAT(listed, UnorderedElementsAreArray(constants));
}

// Every code a capture scene's receiver could see: it reads the record the table names for that
// scene, and no record at all for a code the table does not list there.
TEST(MessageCatalogueTypesTest, CaptureScenesReadEachTypeAsTheTableSays) {
    const Catalogue& doc = Catalogue::Get();
    for (const std::string scene : {"ArCapture", "SensorCapture"}) {
        TestHost host;
        Open(host, scene);
        RecordWatch watch(PlayerOf(host));
        for (int32_t code = -1; code <= 127; ++code) {
            std::vector<std::string> expected;
            for (const Catalogue::Type& type : doc.types) {
                if (type.code == code && type.scene == scene &&
                    type.object == "ArNativeMessageReceiver") {
                    expected.push_back(type.record);
                }
            }
            watch.seen.clear();
            // A bare set-up has no field of view: read, then refused.
            const int32_t status =
                scene == "SensorCapture" && code == 9 ? ORRIN_ERROR_INVALID_ARGUMENT : ORRIN_OK;
            EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                                "{\"Type\":" + std::to_string(code) + "}"),
                      status)
                << scene << " type " << code;
            EXPECT_THAT(watch.Records(), ElementsAreArray(expected)) << scene << " type " << code;
        }
    }
}

TEST(MessageCatalogueTypesTest, TypesOfOtherOperationsAreReadAsTheirRecord) {
    for (const Catalogue::Type& type : Catalogue::Get().types) {
        // Types without an operation have nowhere to be sent, and the capture receiver's types are
        // covered by the sweep over the codes.
        if (type.object.empty() || type.object == "ArNativeMessageReceiver") {
            continue;
        }
        TestHost host;
        Open(host, type.scene);
        RecordWatch watch(PlayerOf(host));
        EXPECT_EQ(
            host.Send(type.object, type.operation, "{\"Type\":" + std::to_string(type.code) + "}"),
            ORRIN_OK)
            << type.constant;
        // Exactly one record: the message must not first be read as a bare NativeMessage that is
        // reported as well.
        EXPECT_THAT(watch.Records(), ElementsAreArray({type.record})) << type.constant;
    }
}

// ---------------------------------------------------------------------------------------------
// Examples

TEST_F(MessageCatalogueTest, EveryExampleIsTakenByItsOperationWithNoErrorLine) {
    ASSERT_FALSE(doc.examples.empty());
    for (const Catalogue::Example& example : doc.examples) {
        const std::string record = Bare(example.heading);
        // An example may also stand under a heading that names no record; it is still sent, but
        // its members are not compared.
        const bool isRecord = doc.records.contains(record);
        std::vector<std::string> readMembers;
        // With no operation to send it to, the text goes straight to the record's reader.
        if (example.scene.empty()) {
            const ReadFunction* reader = ReaderOf(record);
            ASSERT_NE(reader, nullptr) << "an example sent nowhere belongs under a record";
            const Outcome outcome = Read(*reader, example.text);
            EXPECT_TRUE(outcome.ok) << example.text;
            readMembers = outcome.members;
        } else {
            TestHost host;
            // A host for each example, so that none depends on what an earlier one left behind.
            Open(host, example.scene);
            RecordWatch hostWatch(PlayerOf(host));
            EXPECT_EQ(host.Send(example.object, example.operation, example.text), ORRIN_OK)
                << example.text;
            EXPECT_THAT(host.Errors(), IsEmpty()) << example.text;
            if (isRecord) {
                // Has to stop the test on failure, because the next line reads the first entry.
                ASSERT_THAT(hostWatch.Records(), ElementsAreArray({record})) << example.text;
                readMembers = hostWatch.seen.front().members;
            }
        }
        if (isRecord) {
            for (const std::string& key : TopLevelKeys(example.text)) {
                // Compared letter for letter even where the reader is tolerant, so examples keep
                // to the spelling the reader asks for.
                EXPECT_THAT(readMembers, ::testing::Contains(key))
                    << "the example of " << record << " has a member its reader ignores";
            }
        }
    }
}

TEST(MessageCatalogueExamplesTest, EveryTypeHasAnExampleWhereItIsHandled) {
    const Catalogue& doc = Catalogue::Get();
    for (const Catalogue::Type& type : doc.types) {
        const bool found = std::any_of(
            doc.examples.begin(), doc.examples.end(), [&](const Catalogue::Example& example) {
                // All parts have to match in the same example. For a type without an operation the
                // three names are empty on both sides, so an example "read by no operation"
                // satisfies it.
                return Bare(example.heading) == type.record && TypeOf(example.text) == type.code &&
                       std::tie(example.scene, example.object, example.operation) ==
                           std::tie(type.scene, type.object, type.operation);
            });
        EXPECT_TRUE(found) << "no example of " << type.constant << " (" << type.record << ")";
    }
}

// ---------------------------------------------------------------------------------------------
// Host calls and events

TEST(MessageCatalogueHostCallsTest, HostCallTableIsWhatNativeInterfaceCalls) {
    testing::TempDir dataDir;
    testing::RecordingBridge bridge;
    platform::PlayerSettings settings;
    settings.dataDir = dataDir.str();
    platform::Player player(settings, bridge);
    platform::Player::Scope scope(player);
    NativeInterface host;

    const std::map<std::string, std::function<void()>> operations = {
        {"CloseRoom", [&] { host.CloseRoom("{}"); }},
        {"SendArTexture",
         [&] { host.SendArTexture(std::vector<uint8_t>(12, 1), 12, 2, 2, "p", "n", "{}"); }},
        {"OnOrrinLoaded", [&] { host.OnOrrinLoaded(TranslationStrings{{"key"}}); }},
        {"ShowCatalogForWallItem", [&] { host.ShowCatalogForWallItem("g", "door", true, "s"); }},
        {"CloseCatalog", [&] { host.CloseCatalog(); }},
        {"SwitchToStaticScan", [&] { host.SwitchToStaticScan(); }},
        {"ToggleHelpMessage", [&] { host.ToggleHelpMessage("AIM_FEET", true); }},
        {"SendAnalyticsEvent", [&] { host.SendAnalyticsEvent("OrrinCapture::Undo"); }},
        {"SendCornerDetectionTexture",
         [&] {
             host.SendCornerDetectionTexture(std::vector<uint8_t>(12, 3), 12, 2, 2, "p", "r", "n",
                                             "{}", "[]");
         }},
        {"OnBeforeAddingCorner", [&] { host.OnBeforeAddingCorner(1, 2, 3, 4, 5, 6, 7); }},
        {"OnAddCornerClick", [&] { host.OnAddCornerClick(); }},
        {"OnAddDoorClick", [&] { host.OnAddDoorClick(); }},
        {"OnUndoCornerClick", [&] { host.OnUndoCornerClick(); }},
        {"SendSensorCaptureTexture",
         [&] { host.SendSensorCaptureTexture(std::vector<uint8_t>(5, 2), 5); }},
    };
    auto kindOf = [](const platform::HostValue& value) -> std::string {
        switch (value.kind) {
            case platform::HostValue::Kind::String:
                return "string";
            case platform::HostValue::Kind::Int:
                return "int";
            case platform::HostValue::Kind::Bool:
                return "bool";
            case platform::HostValue::Kind::Null:
                return "null";
        }
        return "?";
    };

    std::set<std::string> listed;
    for (const Catalogue::HostCall& row : Catalogue::Get().hostCalls) {
        listed.insert(row.operation);
        const auto operation = operations.find(row.operation);
        if (operation == operations.end()) {
            ADD_FAILURE() << row.operation << " is no operation of the host interface";
            continue;
        }
        const std::size_t before = bridge.calls.size();
        operation->second();
        // Image hand-offs call once their file is written.
        for (int frame = 0; frame < 4; ++frame) {
            player.workers().Drain();
            player.RunFrame(1.0f / 60.0f);
        }
        const auto made = std::vector(bridge.calls.begin() + before, bridge.calls.end());
        if (row.method.empty()) {
            EXPECT_THAT(made, IsEmpty()) << row.operation << " reaches the host";
            continue;
        }
        ASSERT_EQ(made.size(), 1u) << row.operation;
        EXPECT_EQ(made[0].method, row.method) << row.operation;
        std::vector<std::string> kinds;
        for (const platform::HostValue& value : made[0].args) {
            kinds.push_back(kindOf(value));
        }
        EXPECT_THAT(kinds, ElementsAreArray(row.kinds)) << row.operation;
    }
    for (const auto& [name, call] : operations) {
        EXPECT_TRUE(listed.contains(name)) << name << " has no row";
    }
    EXPECT_THAT(bridge.errors, IsEmpty());
}

TEST(MessageCatalogueHostCallsTest, EventTableIsAnalyticsConstantsInOrder) {
    const std::vector<std::string> events(std::begin(AnalyticsConstants::kAll),
                                          std::end(AnalyticsConstants::kAll));
    // Compared in sequence, so a constant added in the middle needs its row in the same place.
    EXPECT_THAT(Catalogue::Get().events, ElementsAreArray(events));
}

}  // namespace
}  // namespace orrin
