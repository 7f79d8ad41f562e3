#include "desktop/LayoutCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "desktop/TextLayout.h"
#include "engine/Utf8.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace kw {
namespace {

constexpr float kSmallestControl = 48;  // pixels, the least a fingertip hits reliably
constexpr float kSlack = 1.5f;          // pixels of rounding allowed at any edge
constexpr std::uint8_t kVeilAlpha = 200;  // at or below this an untextured image is seen through
constexpr float kLeastGap = 6;            // pixels between two texts or controls, or they read as one
// A button's text keeps this much of its line's height clear of the button's
// sides (the look of a label on a button rather than a fill), at least
// kLeastPadding pixels.
constexpr float kPaddingOfLine = 0.25f;
constexpr float kLeastPadding = 8;

// A widget as it is drawn: its place in the painter's order and its rectangle
// in screen pixels (for a label, the ink of its text).
struct Widget {
    GameObject* object = nullptr;
    size_t order = 0;
    UiRect rect;
    bool control = false;
    bool label = false;
    bool veil = false;
    bool fillsScreen = false;
    bool opaque = false;  // hides what lies wholly under it
    bool decoration = false;  // an image that takes no touch (a marker over the world)
    // Kept apart because `rect` becomes the ink for a label; the fit test compares the two.
    UiRect labelRect;  // a label's own rectangle
    const Text* text = nullptr;
    int pixelSize = 0;  // a label's font size on the screen
    TextLayoutResult layout;
};


// A disabled component counts as absent. Only the component's own flag is asked here; Walk has
// already ruled out inactive objects.
template <class T>
T* Live(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Going byte by byte is sound for UTF-8: the bytes of a multi-byte character never equal these
// ASCII blanks.
bool HasInk(std::string_view utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return c != ' ' && c != '\n' && c != '\t'; });
}

// Rectangles that merely touch do not count as overlapping: with one ending at x = 100 and the
// next starting at 99, the shared 1 pixel is within the slack and the result is empty.
std::optional<UiRect> Intersection(const UiRect& a, const UiRect& b) {
    const UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (r.max.x - r.min.x <= kSlack || r.max.y - r.min.y <= kSlack) return std::nullopt;
    return r;
}

bool Inside(const UiRect& inner, const UiRect& outer, float slack = kSlack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Needs at least one quad, since it starts from the first; Add checks for that before calling.
UiRect InkOf(const TextLayoutResult& layout) {
    UiRect ink{layout.quads.front().min, layout.quads.front().max};
    for (const GlyphQuad& q : layout.quads) {
        ink.min = glm::min(ink.min, q.min);
        ink.max = glm::max(ink.max, q.max);
    }
    return ink;
}

// Strict: an object is not its own descendant. Parents are compared by address, so equal names do
// no harm.
bool IsDescendant(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* up = object.transform().parent(); up; up = up->parent())
        path = up->gameObject().name() + "/" + path;
    return path;
}

class Collector {
public:
    Collector(Engine& engine, GlyphAtlas& atlas)
        : atlas_(atlas), screen_(engine.screenSize()), textScale_(engine.textScale()) {}

    void Canvas(const kw::Canvas& canvas) {
        // Set before the walk, because Add sizes this canvas's labels with it.
        scale_ = canvas.ScaleFactor(screen_);
        Walk(canvas.gameObject());
    }
    std::vector<Widget>& widgets() { return widgets_; }

private:
    void Walk(GameObject& object) {
        // Leaves out the whole subtree, whereas an object without a rectangle is merely not added
        // and its children are still visited.
        if (!object.activeInHierarchy() || object.destroyRequested()) return;
        // A parent is added before its children, which puts it under them in the order.
        if (const auto rect = ScreenRectOf(object, screen_)) Add(object, *rect);
        for (Transform* child : object.transform().children()) Walk(child->gameObject());
    }

    void Add(GameObject& object, const UiRect& rect) {
        Widget w;
        w.object = &object;
        w.rect = rect;
        w.control = Live<Selectable>(object) || Live<Joystick>(object);
        bool seen = w.control;
        if (const Image* image = Live<Image>(object)) {
            const bool drawn = image->color.a > 0 && (image->fillMethod != FillMethod::Horizontal || image->fillAmount() > 0);
            // An image that draws nothing still counts when it takes touches, as it can block what
            // lies beneath.
            if (drawn || image->raycastTarget) seen = true;
            // Veil and opaque are not opposites: an untextured image of alpha 230 is neither, so
            // it counts as covering a widget but never puts one out of sight. A control is never a
            // veil, however faint its image.
            w.veil = !image->hasSprite() && image->color.a <= kVeilAlpha && !w.control;
            w.opaque = !image->hasSprite() && image->color.a == 255 && drawn;
            w.decoration = !image->raycastTarget && !w.control;
            w.fillsScreen = Inside(UiRect{{0, 0}, glm::vec2(screen_)}, rect);
        }
        if (const Text* text = Live<Text>(object); text && text->color.a > 0 && HasInk(text->text)) {
            const TextBox box = LabelBox(*text, rect, scale_, textScale_);
            w.layout = LayOutText(atlas_, text->text, box);
            w.pixelSize = box.pixelSize;
            // Text on an object that is already a control or a seen image makes no label of it:
            // the widget keeps the object's rectangle and its text is not checked for fit.
            if (!w.layout.quads.empty() && !seen) {
                w.label = true;
                w.text = text;
                w.labelRect = rect;
                w.rect = InkOf(w.layout);
                seen = true;
            }
        }
        if (!seen) return;
        w.order = widgets_.size();
        widgets_.push_back(std::move(w));
    }

    GlyphAtlas& atlas_;
    glm::ivec2 screen_;
    float textScale_;  // the player's text size, as the renderer draws it
    float scale_ = 1;
    std::vector<Widget> widgets_;
};

bool BeginsWithClosingPunctuation(const Widget& label) {
    const std::vector<char32_t> text = DecodeUtf8(label.text->text);
    // Starts at the second line, as the first one begins where the text does and not at a break.
    // Line starts index code points, hence the decoding; one at the end of the text has no
    // character to test.
    for (size_t line = 1; line < label.layout.lineStarts.size(); ++line) {
        const size_t start = label.layout.lineStarts[line];
        if (start < text.size() && MayNotBeginALine(text[start])) return true;
    }
    return false;
}

// The nearest drawn panel that `w` sits on (an image among its parents), if any.
const Widget* PanelUnder(const Widget& w, const std::vector<Widget>& widgets, size_t first) {
    // The nearest parent found in the list decides: if it is a label the answer is null, and no
    // higher panel is tried.
    for (const Transform* up = w.object->transform().parent(); up; up = up->parent())
        for (size_t i = first; i < w.order; ++i)
            if (widgets[i].object == &up->gameObject()) return widgets[i].label ? nullptr : &widgets[i];
    return nullptr;
}

bool OutOfSight(const Widget& w, const std::vector<Widget>& widgets, glm::ivec2 screen) {
    const auto onScreen = Intersection(w.rect, {{0, 0}, glm::vec2(screen)});
    if (!onScreen) return true;
    // Wholly on the screen and wholly under something: hidden, which is a fault of its own.
    if (Inside(w.rect, {{0, 0}, glm::vec2(screen)})) return false;
    // One cover must hide the whole visible part; two that hide half each do not count. On a
    // screen 1000 wide, a widget from x = -50 to 60 shows 0 to 60, so an opaque cover from 0 to 80
    // that also spans its height puts it out of sight.
    for (size_t i = w.order + 1; i < widgets.size(); ++i)
        if (widgets[i].opaque && !IsDescendant(*widgets[i].object, *w.object) && Inside(*onScreen, widgets[i].rect))
            return true;
    return false;
}

bool IsAncestor(const Widget& maybe, const Widget& of) { return IsDescendant(*of.object, *maybe.object); }

// The empty space between two rectangles that do not overlap: the wider of the
// gaps across and up; below zero when they overlap.
float GapBetween(const UiRect& a, const UiRect& b) {
    const float across = std::max(a.min.x - b.max.x, b.min.x - a.max.x);
    const float up = std::max(a.min.y - b.max.y, b.min.y - a.max.y);
    return std::max(across, up);
}

// The button a label is the text of: its parent, when that is a button.
const Widget* ButtonOfLabel(const Widget& label, const std::vector<Widget>& widgets, size_t first) {
    const Transform* parent = label.object->transform().parent();
    if (!parent || !Live<Button>(parent->gameObject())) return nullptr;
    for (size_t i = first; i < label.order; ++i)
        if (widgets[i].object == &parent->gameObject()) return &widgets[i];
    return nullptr;
}

// Texts and controls that almost touch read as one ("LEVEL1"), and a text that
// fills its button edge to edge reads as no button at all.
void CheckSpacing(const Widget& w, const std::vector<Widget>& widgets, size_t first, glm::ivec2 screen,
                  std::vector<LayoutFault>& faults) {
    if (!w.control && !w.label) return;
    if (OutOfSight(w, widgets, screen)) return;
    const std::string path = PathOf(*w.object);
    if (w.label)
        if (const Widget* button = ButtonOfLabel(w, widgets, first)) {
            const float padding = std::max(kLeastPadding, kPaddingOfLine * w.layout.lineHeight);
            const float left = w.rect.min.x - button->rect.min.x, right = button->rect.max.x - w.rect.max.x;
            if (std::min(left, right) < padding - 0.01f)
                faults.push_back({"text too near the sides of", path, PathOf(*button->object), w.text->text});
        }
    for (size_t i = w.order + 1; i < widgets.size(); ++i) {
        const Widget& other = widgets[i];
        if (!other.control && !other.label) continue;
        if (IsDescendant(*other.object, *w.object) || IsAncestor(other, w)) continue;
        const float gap = GapBetween(w.rect, other.rect);
        if (gap < -kSlack || gap >= kLeastGap) continue;  // an overlap is a fault of its own
        if (OutOfSight(other, widgets, screen)) continue;
        faults.push_back({"too near", path, PathOf(*other.object), {}});
    }
}

void CheckOne(const Widget& w, const std::vector<Widget>& widgets, size_t first, glm::ivec2 screen,
              std::vector<LayoutFault>& faults) {
    if (!w.control && !w.label) return;
    if (OutOfSight(w, widgets, screen)) return;
    const std::string path = PathOf(*w.object);
    if (w.control) {
        if (std::min(w.rect.size().x, w.rect.size().y) < kSmallestControl - 0.01f)
            faults.push_back({"smaller than 48 px", path, {}, {}});
        if (!Inside(w.rect, {{0, 0}, glm::vec2(screen)})) faults.push_back({"not wholly on the screen", path, {}, {}});
        if (const Widget* panel = PanelUnder(w, widgets, first); panel && !Inside(w.rect, panel->rect))
            faults.push_back({"sticks out of", path, PathOf(*panel->object), {}});
        for (size_t i = first; i < w.order; ++i) {
            const Widget& under = widgets[i];
            if (under.veil || under.decoration || under.fillsScreen || IsAncestor(under, w) ||
                !Intersection(w.rect, under.rect))
                continue;
            if (!OutOfSight(under, widgets, screen)) faults.push_back({"laid over", path, PathOf(*under.object), {}});
        }
    }
    if (w.label) {
        // Over a panel of another group (a text running onto a panel beside it);
        // a backing its own group lays under it is meant.
        const Transform* group = w.object->transform().parent();
        for (size_t i = first; i < w.order; ++i) {
            const Widget& under = widgets[i];
            if (under.veil || under.decoration || under.fillsScreen || under.label || IsAncestor(under, w) ||
                (group && IsDescendant(*under.object, group->gameObject())) || !Intersection(w.rect, under.rect) ||
                OutOfSight(under, widgets, screen))
                continue;
            faults.push_back({"text laid over", path, PathOf(*under.object), w.text->text});
        }
    }
    if (w.label) {
        // A glyph may overhang its pen by a little, and is then set on a whole
        // pixel, up to half a pixel further out: that is no spill.
        const float overhang = std::max(kSlack, GlyphOverhang(w.pixelSize) + 0.5f);
        if (!Inside(w.rect, w.labelRect, overhang)) faults.push_back({"text does not fit its rectangle", path, {}, w.text->text});
        if (BeginsWithClosingPunctuation(w))
            faults.push_back({"a line begins with closing punctuation", path, {}, w.text->text});
    }
    for (size_t i = w.order + 1; i < widgets.size(); ++i) {
        const Widget& over = widgets[i];
        if (over.veil || IsDescendant(*over.object, *w.object)) continue;
        if (Intersection(w.rect, over.rect)) faults.push_back({"covered by", path, PathOf(*over.object), {}});
    }
}

}  // namespace

std::vector<LayoutFault> CheckLayout(Engine& engine, GlyphAtlas& atlas, const std::vector<SightPoint>& inSight) {
    Collector collector(engine, atlas);
    for (const kw::Canvas* canvas : Canvas::InDrawOrder(engine)) collector.Canvas(*canvas);
    const std::vector<Widget>& widgets = collector.widgets();
    size_t first = 0;  // what lies under the last full-screen widget is out of play
    bool dimmed = false;  // the picture under the canvases too, then
    for (const Widget& w : widgets)
        if (w.fillsScreen) {
            first = w.order;
            dimmed = true;
        }
    std::vector<LayoutFault> faults;
    for (size_t i = first; i < widgets.size(); ++i) {
        CheckOne(widgets[i], widgets, first, engine.screenSize(), faults);
        CheckSpacing(widgets[i], widgets, first, engine.screenSize(), faults);
    }
    for (const SightPoint& point : dimmed ? std::vector<SightPoint>{} : inSight)
        for (size_t i = first; i < widgets.size(); ++i) {
            const Widget& w = widgets[i];
            if (!w.veil && !w.decoration && !w.fillsScreen && w.rect.Contains(point.screen))
                faults.push_back({"hides " + point.name, PathOf(*w.object), {}, {}});
        }
    return faults;
}

// Empty parts are left out, giving for example "Menu/Play: covered by Menu/Banner".
std::string Describe(const LayoutFault& fault) {
    std::string out = fault.widget + ": " + fault.what;
    if (!fault.other.empty()) out += " " + fault.other;
    if (!fault.text.empty()) out += " (\"" + fault.text + "\")";
    return out;
}

}  // namespace kw
