/*
 * Turns the drives' results into a text table and a bar chart, and writes both into a folder.
 * Table and Chart share Fair, so a row's verdict and its bar's colour agree. Chart places the bars
 * first, as their number decides the image's width, and then paints into one pixel buffer through
 * Fill, where later paint covers earlier: background, guide lines, bars, axis.
 */
#include "game/autopilot/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/Screenshot.h"

namespace game {
namespace {
constexpr float kChartLow = -20.0f;   // % at the chart's foot
constexpr float kChartHigh = 100.0f;  // % at its top
constexpr int kBar = 14, kGap = 6, kMarginPx = 20, kChartHeight = 300;
constexpr int kLeft = 36;  // px left of the first bar: the guide lines' numbers
constexpr int kFoot = 24;  // px under the chart: the bars' numbers

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kBackground{250, 250, 247}, kFair{64, 160, 90}, kUnfair{200, 64, 52}, kUndelivered{120, 120, 120},
    kAxis{40, 40, 40}, kGuide{150, 150, 210};

// Digits 3 x 5, a row a 3-bit number (the left pixel the highest bit).
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
constexpr int kDigitScale = 2;  // px a font pixel

// Declared ahead because Number paints with it.
void Fill(std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1, Rgb c);

// A whole number in the digit font, its top-left corner at (x, y).
void Number(std::vector<uint8_t>& rgba, int width, int x, int y, int n, Rgb c) {
    // Needs n to be 0 or more, as the font has no minus sign.
    const std::string digits = std::to_string(n);
    for (const char d : digits) {
        // 4 >> col tests the bits 4, 2 and 1 for the columns 0, 1 and 2; each set bit becomes a
        // square of 2 x 2 px.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[d - '0'][row] & (4 >> col))
                    Fill(rgba, width, x + col * kDigitScale, y + row * kDigitScale, x + (col + 1) * kDigitScale,
                         y + (row + 1) * kDigitScale, c);
        x += 4 * kDigitScale;
    }
}

// Each digit takes 8 px with its gap, and the last gap is dropped: 60 is 2 * 8 - 2 = 14 px wide.
int NumberWidth(int n) {
    return static_cast<int>(std::to_string(n).size()) * 4 * kDigitScale - kDigitScale;
}

// The right and bottom edges are exclusive and the box is clipped to the image. The two y values
// may come in either order, the x values may not. The height is worked out from the buffer, so
// width must be the one the buffer was made with.
void Fill(std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1, Rgb c) {
    const int height = static_cast<int>(rgba.size() / 4 / static_cast<size_t>(width));
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(height, std::max(y0, y1)); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
}
}  // namespace

// Both bounds count as fair. A drive without a limit has a margin of 0 and so is not.
bool BalanceReport::Fair(const DriveResult& drive) {
    const float margin = drive.Margin();
    return drive.delivered && margin >= kLeastMargin && margin <= kMostMargin;
}

std::string BalanceReport::Table() const {
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%-18s %8s %8s %8s %6s %7s %6s  %s\n", "drive", "limit s", "taken s", "margin %",
                  "fines", "damage", "pay", "verdict");
    text += line;
    int fair = 0;
    for (const DriveResult& d : drives) {
        // The margin is judged only for delivered drives; what is neither fair nor too tight lies
        // above the upper bound.
        const char* verdict = !d.delivered ? "not delivered" : Fair(d) ? "fair" : d.Margin() < kLeastMargin ? "too tight" : "too loose";
        fair += Fair(d) ? 1 : 0;
        std::snprintf(line, sizeof line, "%-18s %8.1f %8.1f %8.1f %6d %7d %6d  %s\n", d.name.c_str(),
                      static_cast<double>(d.limit), static_cast<double>(d.taken), static_cast<double>(d.Margin()),
                      d.fines, d.damage, d.pay, verdict);
        text += line;
    }
    std::snprintf(line, sizeof line, "%d of %zu fair (margin %.0f %% to %.0f %%)\n", fair, drives.size(),
                  static_cast<double>(kLeastMargin), static_cast<double>(kMostMargin));
    return text + line;
}

// The jobs' bars, a gap, then the levels'; under each bar its number within its group, and
// the guide lines' margins at the left.
std::vector<uint8_t> BalanceReport::Chart(int& width, int& height) const {
    std::vector<int> xs;
    int x = kLeft;
    for (size_t i = 0; i < drives.size(); ++i) {
        const bool level = drives[i].name.rfind("level", 0) == 0;
        // Expects the jobs ahead of the levels. Two jobs and a level put the bars at x = 39, 59
        // and 99, in an image 136 px wide.
        if (i > 0 && level && drives[i - 1].name.rfind("level", 0) != 0) x += kBar + kGap;  // the groups apart
        xs.push_back(x + kGap / 2);
        x += kBar + kGap;
    }
    width = x + kMarginPx;
    height = kChartHeight + kMarginPx + kFoot;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(rgba, width, 0, 0, width, height, kBackground);
    // Margins beyond the chart's range are drawn at its edge. A margin of 40 is halfway up: 20 +
    // 0.5 * 300 = 170.
    auto y = [&](float margin) {
        const float t = (std::clamp(margin, kChartLow, kChartHigh) - kChartLow) / (kChartHigh - kChartLow);
        return kMarginPx + static_cast<int>((1.0f - t) * kChartHeight);
    };
    for (const float guide : {kLeastMargin, kMostMargin}) {
        Fill(rgba, width, kLeft, y(guide), width - kMarginPx, y(guide) + 1, kGuide);
        const int n = static_cast<int>(guide);
        // Right-aligned 4 px short of the bars and centred on the line: 60 starts at 36 - 4 - 14 =
        // 18.
        Number(rgba, width, kLeft - 4 - NumberWidth(n), y(guide) - 5 * kDigitScale / 2, n, kGuide);
    }
    int inGroup = 0;
    for (size_t i = 0; i < drives.size(); ++i) {
        const DriveResult& d = drives[i];
        if (i > 0 && (d.name.rfind("level", 0) == 0) != (drives[i - 1].name.rfind("level", 0) == 0)) inGroup = 0;
        const Rgb colour = !d.delivered ? kUndelivered : Fair(d) ? kFair : kUnfair;
        // A bar starts at the zero line, so a negative margin hangs below it; an undelivered drive
        // hangs down to the chart's foot.
        Fill(rgba, width, xs[i], y(0.0f), xs[i] + kBar, y(d.delivered ? d.Margin() : kChartLow), colour);
        Number(rgba, width, xs[i] + (kBar - NumberWidth(inGroup)) / 2, height - kFoot + 6, inGroup, kAxis);
        ++inGroup;
    }
    // Painted last so that the bars do not cover it.
    Fill(rgba, width, kLeft, y(0.0f), width - kMarginPx, y(0.0f) + 1, kAxis);
    return rgba;
}

bool BalanceReport::Write(const std::filesystem::path& folder, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path text = folder / "balance.txt";
    std::ofstream out(text);
    out << Table();
    // A folder that could not be made or a file that did not open shows up here too, as the stream
    // has failed by then. The table is already on disk if the chart fails afterwards.
    if (!out.flush()) {
        error = "cannot write " + text.string();
        return false;
    }
    int width = 0, height = 0;
    const std::vector<uint8_t> chart = Chart(width, height);
    return eng::WritePng((folder / "balance.png").string(), width, height, chart, false, error);
}

}  // namespace game
