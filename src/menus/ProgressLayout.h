#pragma once
#include <vector>

namespace kw {

class RectTransform;

inline constexpr int kProgressListFont = 18;  // the lists' font size at the plain text size

// The progress screen's parts whose height follows the player's text size: the
// list rows grow with their font, the list of bests takes the room it needs
// from the chart above it, and the list of last sets holds as many rows as its
// panel has room for. Every rectangle is anchored at the top of its parent.
struct ProgressLayout {
    RectTransform* chart = nullptr;
    RectTransform* chartTitle = nullptr;
    RectTransform* goalCaption = nullptr;
    RectTransform* chartBars = nullptr;  // anchored at the chart's floor instead
    std::vector<RectTransform*> chartDays;  // anchored at the chart's bottom too
    RectTransform* bests = nullptr;
    RectTransform* bestsTitle = nullptr;
    std::vector<RectTransform*> bestRows;
    RectTransform* recentTitle = nullptr;
    RectTransform* recentNote = nullptr;  // anchored at the panel's bottom
    std::vector<RectTransform*> recentRows;
    float recentHeight = 0;  // of the panel of last sets, which stays put
};

// What the layout leaves to the filling of the screen.
struct ProgressFit {
    float chartHeight = 0;  // of the bars' area, for a full bar
    int recentRows = 0;     // rows of last sets the panel holds
};

ProgressFit LayOutProgress(ProgressLayout& layout, float textScale);

}  // namespace kw
