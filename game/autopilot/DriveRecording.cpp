/*
 * Turns a recorded drive into text and back, keeps such texts as numbered files, and hashes the
 * game's state so that two runs can be compared. ToText writes the run, seed, frame step, saved
 * values, frames and end hash in a fixed order and closes with a checksum; FromText tests the
 * checksum before it reads the same order back. The small helpers come in pairs, a writer and its
 * parser, and a change to one needs the same change in the other.
 */
#include "game/autopilot/DriveRecording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"

namespace game {
namespace {

// FromText refuses a text with any other first line, so changing this shuts out the replays
// already saved.
constexpr const char* kHeader = "cargohaul-replay 1";
constexpr uint64_t kFnvOffset = 14695981039346656037ull, kFnvPrime = 1099511628211ull;

// FNV-1a: each byte is mixed in before the multiplication. The running hash is passed in, so
// pieces can be chained: "a" and then "b" gives the same as "ab".
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}
uint64_t Fnv(uint64_t hash, std::string_view text) {
    return Fnv(hash, text.data(), text.size());
}

// Without a precision to_chars writes the shortest text that reads back as the same float, so a
// replay gets the exact values; 0.1f is written as "0.1".
std::string FloatText(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return {text, end};
}

// The whole text has to be the number: an empty text, "12x", "+5" and a value too large for T are
// refused.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Takes bare digits only; with "0x1F" reading stops at the x, and the text is refused.
bool ParseHex(std::string_view text, uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Keys and texts of the store may hold anything: spaces, '%' and what is not printable go as %XX.
std::string Escaped(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        // "My Key" becomes "My%20Key". The character is unsigned so that bytes above 127 give a
        // valid index into the hex digits.
        if (c <= ' ' || c == '%' || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.empty() ? "%" : out;  // a lone '%' is the empty text
}

bool Unescaped(std::string_view text, std::string& out) {
    out.clear();
    if (text == "%") return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        uint64_t value = 0;
        // Two digits must follow the sign: "%41" passes, while "%4" ends too early and is refused.
        if (i + 2 >= text.size() || !ParseHex(text.substr(i + 1, 2), value)) return false;
        out += static_cast<char>(value);
        // Passes the two digits; the loop's own step passes the sign.
        i += 2;
    }
    return true;
}

// The words are views into the line and go bad when it changes. Runs of spaces yield no empty
// word, which is why Escaped needs a mark for the empty text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// "a0 a1 a2 a3 a4 a5 k:3,40 p:0": the pad's axes, then the held keys and pad buttons by number.
std::string FrameText(const eng::InputFrame& f) {
    std::string line;
    for (float a : f.padAxes) line += FloatText(a) + ' ';
    auto list = [&](const char* tag, const auto& bits) {
        line += tag;
        bool first = true;
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) {
                line += (first ? "" : ",") + std::to_string(i);
                first = false;
            }
    };
    list("k:", f.keys);
    line += ' ';
    list("p:", f.padButtons);
    return line;
}

// The tag alone means nothing is held. From "3,40" it takes 3, drops two characters, then takes
// 40. It only sets bits, so the caller clears them first; a number outside the bitset is refused.
template <size_t N>
bool ParseBits(std::string_view text, std::string_view tag, std::bitset<N>& bits) {
    if (text.substr(0, tag.size()) != tag) return false;
    text.remove_prefix(tag.size());
    while (!text.empty()) {
        const size_t comma = std::min(text.find(','), text.size());
        size_t index = 0;
        if (!ParseNumber(text.substr(0, comma), index) || index >= N) return false;
        bits[index] = true;
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

bool ParseFrame(std::string_view line, eng::InputFrame& f) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != f.padAxes.size() + 2) return false;
    for (size_t i = 0; i < f.padAxes.size(); ++i)
        if (!ParseNumber(words[i], f.padAxes[i])) return false;
    f.keys.reset();
    f.padButtons.reset();
    return ParseBits(words[f.padAxes.size()], "k:", f.keys) && ParseBits(words[f.padAxes.size() + 1], "p:", f.padButtons);
}

// The leading letter keeps the type, so a whole number 1 and a float 1 stay apart. StateHash
// hashes these lines too, so a change of format also changes every state's hash.
std::string ValueLine(const std::string& key, const eng::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "i " + Escaped(key) + " " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "f " + Escaped(key) + " " + FloatText(*f);
    return "s " + Escaped(key) + " " + Escaped(std::get<std::string>(value));
}

// Escaped texts hold no spaces, so a good line always splits into exactly three words.
bool ParseValue(const std::vector<std::string_view>& w, std::pair<std::string, eng::PrefValue>& out) {
    if (w.size() != 3 || !Unescaped(w[1], out.first)) return false;
    if (w[0] == "i") {
        int v = 0;
        if (!ParseNumber(w[2], v)) return false;
        out.second = v;
    } else if (w[0] == "f") {
        float v = 0;
        if (!ParseNumber(w[2], v)) return false;
        out.second = v;
    } else if (w[0] == "s") {
        std::string v;
        if (!Unescaped(w[2], v)) return false;
        out.second = std::move(v);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Sixteen digits with leading zeros, and the terminator. The fixed form matters because the
// checksum is compared as text.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Covers the saved values and the truck's pose, leaving out either one when it is absent. The
// result depends on the order in which the snapshot lists its values.
uint64_t StateHash() {
    uint64_t hash = kFnvOffset;
    if (const eng::PrefsStore* store = eng::Prefs::Current())
        for (const auto& [key, value] : store->Snapshot()) hash = Fnv(hash, ValueLine(key, value));
    const PlayManager* hub = PlayManager::instance.get();
    if (const eng::Rigidbody* truck = hub ? hub->PlayerRB.get() : nullptr) {
        const glm::vec3 p = truck->position();
        const glm::quat q = truck->rotation();
        // Hashed as raw bytes, so a difference in the last bit of one number gives another hash.
        // The plain array has no padding that could let stray bytes in.
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        hash = Fnv(hash, pose, sizeof pose);
    }
    return hash;
}

std::string DriveRecording::ToText() const {
    std::ostringstream out;
    out << kHeader << "\nrun";
    for (const std::string& word : run) out << ' ' << Escaped(word);
    out << "\nseed " << seed << "\nstep " << FloatText(frameStep) << "\nstore " << store.size() << '\n';
    for (const auto& [key, value] : store) out << ValueLine(key, value) << '\n';
    out << "frames " << frames.size() << '\n';
    // A frame equal to the one before is written as "=", so input held for 100 frames takes one
    // full line and 99 short ones.
    for (size_t i = 0; i < frames.size(); ++i)
        out << (i > 0 && frames[i] == frames[i - 1] ? std::string("=") : FrameText(frames[i])) << '\n';
    out << "hash " << HashText(endHash) << '\n';
    const std::string body = out.str();
    // The checksum covers everything up to and including the newline after the hash.
    return body + "check " + HashText(Fnv(kFnvOffset, body)) + "\n";
}

// Clears out first and fills it as it reads, so after a failure it may hold part of a drive and
// should not be used.
bool DriveRecording::FromText(const std::string& text, DriveRecording& out, std::string& error) {
    out = {};
    if (text.rfind(std::string(kHeader) + "\n", 0) != 0) {
        error = "not a replay of this game (its first line is not \"" + std::string(kHeader) + "\")";
        return false;
    }
    // The last match is taken because the run's words may themselves include "check". The
    // comparison runs to the end of the text, so anything added after the checksum is refused as
    // well.
    const size_t check = text.rfind("check ");
    if (check == std::string::npos ||
        text.substr(check) != "check " + HashText(Fnv(kFnvOffset, std::string_view(text).substr(0, check))) + "\n") {
        error = "the replay is damaged (its checksum does not match)";
        return false;
    }
    std::istringstream in(text.substr(0, check));
    std::string line;
    size_t number = 0;
    // The words point into line, so each call replaces those of the call before; number serves the
    // error messages.
    auto next = [&](std::vector<std::string_view>& words) {
        if (!std::getline(in, line)) return false;
        ++number;
        words = Words(line);
        return true;
    };
    // Returns false every time, so a caller can set the message and leave in one statement.
    auto bad = [&](const std::string& what) {
        error = "the replay is damaged: line " + std::to_string(number) + ": " + what;
        return false;
    };
    std::vector<std::string_view> w;
    next(w);  // the header
    if (!next(w) || w.empty() || w[0] != "run") return bad("expected the run");
    for (size_t i = 1; i < w.size(); ++i) {
        std::string word;
        if (!Unescaped(w[i], word)) return bad("a bad word");
        out.run.push_back(word);
    }
    if (!next(w) || w.size() != 2 || w[0] != "seed" || !ParseNumber(w[1], out.seed)) return bad("expected the seed");
    // Written as a negated comparison so that a step that is not a number is refused too.
    if (!next(w) || w.size() != 2 || w[0] != "step" || !ParseNumber(w[1], out.frameStep) || !(out.frameStep > 0.0f) ||
        out.frameStep > 1.0f)
        return bad("expected the frame step (above 0, at most 1 s)");
    size_t count = 0;
    if (!next(w) || w.size() != 2 || w[0] != "store" || !ParseNumber(w[1], count)) return bad("expected the store");
    for (size_t i = 0; i < count; ++i) {
        std::pair<std::string, eng::PrefValue> entry;
        if (!next(w) || !ParseValue(w, entry)) return bad("expected a saved value");
        out.store.push_back(std::move(entry));
    }
    if (!next(w) || w.size() != 2 || w[0] != "frames" || !ParseNumber(w[1], count)) return bad("expected the frames");
    out.frames.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!std::getline(in, line)) return bad("fewer frames than it says");
        ++number;
        eng::InputFrame frame;
        // A first frame has nothing to repeat, so "=" there goes to ParseFrame, which refuses it.
        if (line == "=" && i > 0) {
            frame = out.frames.back();
        } else if (!ParseFrame(line, frame)) {
            return bad("expected a frame");
        }
        out.frames.push_back(frame);
    }
    if (!next(w) || w.size() != 2 || w[0] != "hash" || !ParseHex(w[1], out.endHash))
        return bad("expected the end state's hash");
    return true;
}

bool DriveRecording::Save(const std::filesystem::path& file, std::string& error) const {
    // Binary keeps the newlines as ToText wrote them, which the checksum depends on.
    std::ofstream out(file, std::ios::binary);
    out << ToText();
    // Flushing first brings out write errors still waiting in the buffer; a file that did not open
    // fails here as well.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool DriveRecording::Load(const std::filesystem::path& file, DriveRecording& out, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens as a stream without an error, so it is ruled out before the
    // file is opened.
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read the replay " + file.string() + ": it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!FromText(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Saves under the next free number and then deletes the oldest beyond keep. The new file counts
// towards keep, so a keep of 0 would delete it too.
bool DriveRecording::SaveKeepingLast(const std::filesystem::path& folder, size_t keep, std::filesystem::path& saved,
                                     std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // drive-N.replay, N counting up: the newest has the highest number.
    std::vector<std::pair<unsigned long, fs::path>> drives;
    // A folder that cannot be read gives an empty loop, and Save then reports the trouble.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        unsigned long n = 0;
        // The 6 and 7 are the lengths of "drive-" and ".replay": "drive-12.replay" has 15
        // characters, which leaves "12". Other names, such as "drive-old.replay", are neither
        // counted nor deleted.
        if (name.rfind("drive-", 0) == 0 && entry.path().extension() == ".replay" &&
            ParseNumber(std::string_view(name).substr(6, name.size() - 6 - 7), n))
            drives.emplace_back(n, entry.path());
    }
    // Sorts by number first, so 10 comes after 9, which the order of the names would not give.
    std::sort(drives.begin(), drives.end());
    const unsigned long number = drives.empty() ? 1 : drives.back().first + 1;
    saved = folder / ("drive-" + std::to_string(number) + ".replay");
    // Saving comes before the deletions, so a failed write costs no older drive.
    if (!Save(saved, error)) return false;
    drives.emplace_back(number, saved);
    // With a keep of 3 and drives 4, 5 and 6 present, the new one is 7 and 4 goes. A file that
    // cannot be deleted is passed over without an error.
    while (drives.size() > keep) {
        fs::remove(drives.front().second, ec);
        drives.erase(drives.begin());
    }
    return true;
}

}  // namespace game
