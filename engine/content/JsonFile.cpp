#include "engine/content/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

bool ParseJsonText(std::string_view text, const std::string& label, nlohmann::json& out,
                   std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                    /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for 1e999
        // The message reads "[json.exception.parse_error.101] parse error at line 2, column 5:
        // ..."; keep it from "line" on, which is what a person fixing the file needs.
        std::string_view what = e.what();
        const size_t at = what.find("line ");
        error = Str(label, ": bad JSON at ", at == std::string_view::npos ? what : what.substr(at));
        return false;
    }
}

bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = Str(label, ": no such file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = Str(label, ": cannot read the file");
        return false;
    }
    return ParseJsonText(text, label, out, error);
}

const char* JsonKindName(const nlohmann::json& value) {
    using Kind = nlohmann::json::value_t;
    switch (value.type()) {
        case Kind::null:
            return "null";
        case Kind::boolean:
            return "bool";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "int";
        case Kind::number_float:
            return "float";
        case Kind::string:
            return "string";
        case Kind::array:
            return "array";
        case Kind::object:
            return "object";
        default:
            return "value";
    }
}

namespace {

// Appends `value` to `out`; false once `out` has reached `limit` characters and the rest was
// left out. Each level writes its opening bracket before going deeper, so the recursion is no
// deeper than the limit.
bool AppendExcerpt(const nlohmann::json& value, size_t limit, std::string& out) {
    if (out.size() >= limit) return false;
    if (!value.is_structured()) {
        out += value.dump();
        return out.size() <= limit;
    }
    const bool array = value.is_array();
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (!array) out += nlohmann::json(it.key()).dump() + ':';
        if (!AppendExcerpt(*it, limit, out)) return false;
    }
    out += array ? ']' : '}';
    return out.size() <= limit;
}

}  // namespace

std::string JsonExcerpt(const nlohmann::json& value, size_t limit) {
    std::string out;
    if (AppendExcerpt(value, limit, out)) return out;
    out.resize(std::min(out.size(), limit));
    return out + "...";
}

bool JsonNestsDeeperThan(const nlohmann::json& value, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > limit) return true;
        for (const nlohmann::json& item : *node)
            open.emplace_back(&item, depth + 1);
    }
    return false;
}

}  // namespace eng
