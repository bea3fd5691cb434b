/*
 * Turns the configuration server's reply into the values meant for one build. Size and nesting are
 * checked before parsing; then the status, the record list, the record with the build's token and
 * its keys are read in turn. Each step returns early when its input is missing, keeping what was
 * gathered so far. Nothing is stored or logged here: the caller gets the values, log lines and any
 * problem in the answer.
 */
#include "game/ads/ConfigurationAnswer.h"

#include <algorithm>
#include <array>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// The deepest nesting of arrays and objects, outside strings. Printing and freeing a parsed
// value recurse, so the depth is checked before parsing.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A value as printed JSON (a string keeps its quotes).
std::string Printed(const Json& value) {
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default
    // handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value's text: a string's own characters, anything else as printed JSON.
std::string ValueText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : Printed(value);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For " 200\n" the first kept index is 1 and the last 3, so 3 - 1 + 1 = 3 characters remain.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A server text fit for a log line: control characters (line breaks, terminal escapes)
// become '?', and it is cut at 200 characters.
std::string ForLog(const std::string& text) {
    std::string line = text.substr(0, 200);
    // Without the unsigned cast, bytes from 0x80 up could be negative and would be replaced too.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return line;
}

// The pointer leads into the given object, so it must not outlive the parsed document. A key
// holding JSON null still counts as present.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The first match wins. Comparing by ValueText lets both the number 42 and the string "42" match
// the token 42.
const Json* MatchingRecord(const Json& records, std::string_view token) {
    for (const Json& record : records) {
        const Json* recordToken = Member(record, "token_no");
        if (recordToken && ValueText(*recordToken) == token) return &record;
    }
    return nullptr;
}

struct Taken {
    const char* key;
    ConfigField field;
};
// The order matters: reading stops at the first key a record lacks, so the entries before it are
// still taken.
constexpr std::array<Taken, 7> kTaken{{
    {"name", ConfigField::GameName},
    {"token_no", ConfigField::TokenNum},
    {"admob_init", ConfigField::AdmobIntId},
    {"admob_rewarded", ConfigField::AdmobVideoId},
    {"nimbo_appid", ConfigField::NimboAppID},
    {"nimbo_init", ConfigField::NimboIntID},
    {"nimbo_reward", ConfigField::NimboVideoID},
}};

}  // namespace

ConfigurationAnswer ReadConfigurationAnswer(std::string_view body, std::string_view token) {
    ConfigurationAnswer answer;
    if (body.size() > kMaxConfigurationBytes) {
        answer.problem = eng::Str("the answer is ", body.size(), " bytes, over the limit");
        return answer;
    }
    if (NestingDepth(body) > kMaxConfigurationDepth) {
        answer.problem = "the answer nests too deeply";
        return answer;
    }
    Json root;
    if (!eng::ParseJsonText(body, "the answer", root, answer.problem)) return answer;

    const Json* status = Member(root, "status");
    // Printed keeps quotes, so the number 200 passes but the string "200" does not. Such an answer
    // comes back without values.
    if (!status || Trimmed(Printed(*status)) != "200") return answer;

    const Json* records = Member(root, "data");
    // The logged count is -1 when there is no array and 0 when it is empty.
    const long count = records && records->is_array() ? static_cast<long>(records->size()) : -1;
    answer.log.push_back(std::to_string(count));
    if (count < 1) return answer;

    const Json* record = MatchingRecord(*records, token);
    if (!record) return answer;

    for (const Taken& taken : kTaken) {
        const Json* value = Member(*record, taken.key);
        // If nimbo_appid is missing, for example, the four values before it are kept and isads
        // stays unset.
        if (!value) return answer;
        if (taken.field == ConfigField::GameName) answer.log.push_back("name==>" + ForLog(ValueText(*value)));
        answer.values.emplace_back(taken.field, ValueText(*value));
    }
    const Json* startAd = Member(*record, "start_ad");
    if (!startAd) return answer;
    // Only a JSON false gives 0; the string "false" prints with its quotes and so gives 1.
    const bool off = Trimmed(Printed(*startAd)) == "false";
    answer.isads = off ? 0 : 1;
    answer.log.push_back(off ? "0000000000000" : "1111111111111");
    return answer;
}

}  // namespace game
