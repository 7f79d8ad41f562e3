#include "menus/ProgressLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

namespace kw {

namespace {

// Heights at the plain text size, in canvas units.
constexpr float kLeftColumn = 506;  // the chart, a gap and the list of bests
constexpr float kGap = 10;
constexpr float kChartTitle = 32;
constexpr float kChartLine = 24;  // a line of the chart's captions, without the air round the title
constexpr float kChartDay = 28;
constexpr float kListTitle = 30;
// Between one row's lowest ink and the next row's highest, whatever the font's
// size: closer, two rows read as one line. Eight units keep six pixels apart
// on a 4:3 window too, where the canvas is drawn at 0.8.
constexpr float kRowLead = 9;
constexpr float kNote = 26;
constexpr float kEdge = 4;  // above a list's title and below its rows
constexpr float kFoot = 6;  // under a chart day and under the note, to their panel's bottom

float Grown(float height, float textScale) { return std::round(height * textScale); }

void Place(RectTransform* rect, float y, float height) {
    if (!rect) return;
    rect->setAnchoredPosition({rect->anchoredPosition().x, y});
    rect->sizeDelta.y = height;
}

// The list's title, then its rows one under the other.
void LayOutList(RectTransform* title, const std::vector<RectTransform*>& rows, float titleHeight, float rowHeight) {
    Place(title, -kEdge, titleHeight);
    for (size_t i = 0; i < rows.size(); ++i) Place(rows[i], -kEdge - titleHeight - rowHeight * static_cast<float>(i), rowHeight);
}

}  // namespace

ProgressFit LayOutProgress(ProgressLayout& layout, float textScale) {
    const float titleHeight = Grown(kListTitle, textScale);
    const float rowHeight = Grown(kProgressListFont, textScale) + kRowLead;
    LayOutList(layout.bestsTitle, layout.bestRows, titleHeight, rowHeight);
    LayOutList(layout.recentTitle, layout.recentRows, titleHeight, rowHeight);

    // Every best is listed, so the chart gives up what the larger rows need.
    const float bestsHeight = kEdge + titleHeight + rowHeight * static_cast<float>(layout.bestRows.size()) + 2 * kEdge;
    const float chartHeight = kLeftColumn - kGap - bestsHeight;
    if (layout.chart) {
        const float chartTop = layout.chart->anchoredPosition().y;
        Place(layout.chart, chartTop, chartHeight);
        Place(layout.bests, chartTop - chartHeight - kGap, bestsHeight);
    }

    // The goal's caption beside the chart's title where both fit at the plain
    // size; larger, it goes on a line of its own under the title.
    const bool stacked = textScale > 1.0f;
    const float chartTitle = stacked ? Grown(kChartLine, textScale) : kChartTitle;
    Place(layout.chartTitle, -2 * kEdge, chartTitle);
    Place(layout.goalCaption, -2 * kEdge - (stacked ? chartTitle : 0), chartTitle);
    const float topRoom = 2 * kEdge + chartTitle * (stacked ? 2.0f : 1.0f) + kGap;
    const float day = Grown(kChartDay, textScale);
    for (RectTransform* label : layout.chartDays) Place(label, kFoot, day);
    const float floor = kFoot + day + kFoot;
    Place(layout.chartBars, floor, chartHeight - floor - topRoom);

    const float note = Grown(kNote, textScale);
    Place(layout.recentNote, kFoot, note);
    const float roomForRows = layout.recentHeight - kEdge - titleHeight - kFoot - note - kEdge;
    const int fits = static_cast<int>(std::floor(roomForRows / rowHeight));
    return {chartHeight - floor - topRoom, std::clamp(fits, 0, static_cast<int>(layout.recentRows.size()))};
}

}  // namespace kw
