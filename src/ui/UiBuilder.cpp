/*
 * Builds widgets out of scene objects and components. A widget starts as an object laid out by a
 * Place; a panel adds an image, and the buttons, toggles, sliders and input fields add a control
 * with child images or labels. The starting look of toggles and sliders is set directly, without
 * notifying, and their listeners then follow later changes.
 */
#include "ui/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameKeys.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/KeyShortcut.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

namespace kw {

namespace {
// Adds the RectTransform itself, so it is meant for a newly made object. Where the two anchors
// differ, the size is added to the span between them: Fill(8) gives -16 each way, which leaves 8
// free on every side.
void Lay(GameObject& object, const Place& place) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.sizeDelta = place.size;
    rect.setAnchoredPosition(place.position);
}
}  // namespace

GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateObject(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.expand = true;  // the whole layout on every screen shape: a 4:3 screen grows it taller
    return object;
}

GameObject& MakeModalCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = MakeCanvas(scene, name, sortingOrder);
    // MakeCanvas has just added the Canvas, so this lookup finds it.
    object.GetComponent<Canvas>()->modal = true;
    return object;
}

void BackKeyCloses(Button& button) {
    // Each call adds another KeyShortcut, so one call per button is enough.
    auto& shortcut = button.gameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {kBackKey};
    shortcut.padButtons = {kBackPadButton};
    button.firstFocus = Selectable::FirstFocus::PassedOver;
}

Button& PassedOverByFocus(Button& button) {
    button.firstFocus = Selectable::FirstFocus::PassedOver;
    return button;
}

GameObject& MakeGroup(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = parent.scene().CreateObject(name, parent);
    Lay(object, place);
    return object;
}

GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

Image& MakePanel(GameObject& parent, const std::string& name, const Place& place, Color32 color) {
    auto& image = MakeGroup(parent, name, place).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& MakeLabel(GameObject& parent, const std::string& name, const Place& place, const std::string& text,
                int fontSize, Color32 color, TextAnchor alignment) {
    auto& label = MakeGroup(parent, name, place).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const Place& place, const std::string& label,
                   std::function<void()> onClick, Color32 color, int fontSize) {
    Image& background = MakePanel(parent, name, place, color);
    auto& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = &background;
    // An empty function adds no listener; the caller can still add one through the returned
    // button.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // Clear of the sides by nearly half the font's size: a larger text size
    // grows the label to its box, and the button must still read as one.
    const float side = std::max(8.0f, std::round(0.45f * static_cast<float>(fontSize)));
    // At font size 28, 0.45 * 28 = 12.6 rounds to 13, so the label is 26 units narrower than the
    // button. At 16, 7.2 rounds to 7 and the minimum of 8 applies.
    MakeLabel(background.gameObject(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-2 * side, -12}}, label, fontSize, ui::kTextLight);
    return button;
}

Toggle& MakeToggle(GameObject& parent, const std::string& name, const Place& place, const std::string& label,
                   bool isOn) {
    GameObject& root = MakeGroup(parent, name, place);
    // The box is a square as high as the widget, at its left edge. With a height of 50 the check
    // mark is inset by 10, and the label, moved right by 30 and narrowed by 60, runs from 60 to
    // the right edge.
    const float box = place.size.y;
    Image& background = MakePanel(root, "Background", Place::At({0, 0.5f}, {0, 0}, {box, box}), {235, 235, 235, 255});
    Image& mark = MakePanel(background.gameObject(), "Checkmark", Place::Fill(box * 0.2f), ui::kButton);
    auto& toggle = root.AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.SetIsOnWithoutNotify(isOn);
    // The listener below hears only changes, so the mark's first state is set here.
    mark.gameObject().SetActive(isOn);
    // Captured as a plain pointer: the mark must live as long as the toggle can report changes.
    GameObject* markObject = &mark.gameObject();
    toggle.onValueChanged.AddListener([markObject](bool on) { markObject->SetActive(on); });
    MakeLabel(root, "Label", {{0, 0}, {1, 1}, {box * 0.6f, 0}, {-box * 1.2f, 0}}, label, 26, ui::kTextLight,
              TextAnchor::MiddleLeft);
    return toggle;
}

Slider& MakeSlider(GameObject& parent, const std::string& name, const Place& place, float value) {
    Image& track = MakePanel(parent, name, place, {200, 200, 200, 255});
    Image& fill = MakePanel(track.gameObject(), "Fill", Place::Fill(4), ui::kButton);
    fill.fillMethod = FillMethod::Horizontal;
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.targetGraphic = &track;
    slider.SetValueWithoutNotify(value);
    fill.setFillAmount(slider.normalizedValue());
    Slider* self = &slider;
    Image* shown = &fill;
    // The fill needs the share of the range, so it is read back from the slider and the raw value
    // passed in is ignored.
    slider.onValueChanged.AddListener([self, shown](float) { shown->setFillAmount(self->normalizedValue()); });
    return slider;
}

InputField& MakeInputField(GameObject& parent, const std::string& name, const Place& place,
                           const std::string& hint, int characterLimit) {
    Image& background = MakePanel(parent, name, place, {250, 250, 250, 255});
    auto& field = background.gameObject().AddComponent<InputField>();
    field.targetGraphic = &background;
    field.characterLimit = characterLimit;
    field.textComponent = &MakeLabel(background.gameObject(), "Text", Place::Fill(8), "", 26, ui::kTextDark,
                                     TextAnchor::MiddleLeft);
    GameObject* placeholder = &MakeLabel(background.gameObject(), "Placeholder", Place::Fill(8), hint, 22,
                                         {140, 140, 140, 255}, TextAnchor::MiddleLeft).gameObject();
    // The hint starts out shown over the empty text and returns whenever the text is cleared.
    field.onValueChanged.AddListener([placeholder](const std::string& text) { placeholder->SetActive(text.empty()); });
    return field;
}

}  // namespace kw
