#pragma once
// LogCapture: keeps the lines logged while it lives, and puts the previous sink back when it
// goes, also when a failed assertion ends the test early.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace eng::test {

class LogCapture {
public:
    LogCapture()
        : previous_(
              Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {
    }
    ~LogCapture() { Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

}  // namespace eng::test
