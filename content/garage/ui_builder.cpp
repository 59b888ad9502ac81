/*
 * Writes interface widgets as JSON object descriptions. A Widget starts with its name and a
 * RectTransform, chained calls append further components, and add puts a finished child's JSON
 * under its parent. The free functions combine these steps into whole controls. References between
 * widgets are plain path strings, so a control can name a child before that child is added, but
 * the names must agree and nothing here checks them.
 */
#include "content/garage/ui_builder.hpp"

#include <utility>

namespace content::garage {
namespace {

Json rectFields(const Place& p) {
    // The size is given relative to the parent: an inset of 10 becomes a sizeDelta of -20, 10 off
    // each side. Anchors, width and height of the Place are ignored.
    if (p.stretch) {
        return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 0.5}},
                {"anchoredPosition", {0, 0}}, {"sizeDelta", {-2.0f * p.x, -2.0f * p.y}}};
    }
    // The pivot equals the anchor, so a widget anchored at the right edge hangs by its own right
    // edge and a negative x moves it inwards.
    return {{"anchorMin", {p.anchorX, p.anchorY}}, {"anchorMax", {p.anchorX, p.anchorY}},
            {"pivot", {p.anchorX, p.anchorY}}, {"anchoredPosition", {p.x, p.y}}, {"sizeDelta", {p.width, p.height}}};
}

}  // namespace

Json call(std::string_view method, Json args) {
    return {{"target", "Menu"}, {"type", "MenuNew"}, {"method", method}, {"args", std::move(args)}};
}

Json pass(std::string_view method) {
    // Carries "dynamic" where call() carries "args": the value is known only when the control
    // fires.
    return {{"target", "Menu"}, {"type", "MenuNew"}, {"method", method}, {"dynamic", true}};
}

// A root takes its bare name; below it, "A" and "B" give "A/B". The parent is known only by this
// string, so pass the path() of the widget that will receive this one, or ref() will point
// elsewhere.
Widget::Widget(std::string_view parentPath, std::string_view name, const Place& place)
    : m_path(parentPath.empty() ? std::string(name) : std::string(parentPath) + "/" + std::string(name)) {
    m_json = {{"name", name}, {"components", Json::array({{{"type", "RectTransform"}, {"fields", rectFields(place)}}})}};
}

Widget& Widget::component(std::string_view type, Json fields) {
    // Entries keep the order of the calls and are not merged: calling image() twice leaves two
    // Image components.
    m_json["components"].push_back({{"type", type}, {"fields", std::move(fields)}});
    return *this;
}

Widget& Widget::panel(Rgba colour, float cornerRadius) {
    return component("Image", {{"shape", "RoundedRectangle"}, {"cornerRadius", cornerRadius}, {"color", colour.json()},
                               {"edgeWidth", 1}, {"edgeColor", palette::kEdge.json()}});
}

Widget& Widget::image(Rgba colour, std::string_view shape, float cornerRadius) {
    return component("Image", {{"shape", shape}, {"cornerRadius", cornerRadius}, {"color", colour.json()}});
}

Widget& Widget::sprite(std::string_view path) {
    return component("Image", {{"sprite", path}, {"color", palette::kText.json()}, {"raycastTarget", false}});
}

Widget& Widget::text(std::string_view text, float size, bool bold, std::string_view alignment, Rgba colour) {
    return component("Text", {{"text", text}, {"fontSize", size}, {"font", bold ? "DejaVuSansBold" : "DejaVuSans"},
                              {"alignment", alignment}, {"color", colour.json()}});
}

// With the default alpha of 0 the group starts out invisible.
Widget& Widget::group(float alpha) { return component("CanvasGroup", {{"alpha", alpha}}); }

Widget& Widget::inactive() {
    m_json["active"] = false;
    return *this;
}

// json() hands over a copy, so finish the child first; later changes to it do not reach the
// parent.
Widget& Widget::add(Widget child) { return add(child.json()); }

Widget& Widget::add(Json child) {
    // The first child creates the list, since push_back turns the missing (null) entry into an
    // array. A widget without children has no "children" key.
    m_json["children"].push_back(std::move(child));
    return *this;
}

Widget button(std::string_view parentPath, std::string_view name, const Place& place, std::string_view label,
              Json calls, Rgba colour, float labelSize) {
    Widget b(parentPath, name, place);
    // The calls go in unwrapped, so they must already be an array; slider, toggle and textField
    // wrap their single call themselves.
    b.image(colour, "RoundedRectangle", 12.0f).component("Button", {{"onClick", std::move(calls)}});
    b.add(Widget(b.path(), "Label", Place::fill()).text(label, labelSize, true, "MiddleCenter"));
    return b;
}

Widget label(std::string_view parentPath, std::string_view name, const Place& place, std::string_view text,
             float size, bool bold, std::string_view alignment, Rgba colour) {
    Widget l(parentPath, name, place);
    l.text(text, size, bold, alignment, colour);
    return l;
}

Widget slider(std::string_view parentPath, std::string_view name, const Place& place, float minValue, float maxValue,
              float value, Json onChange) {
    Widget s(parentPath, name, place);
    s.image(palette::kText.withAlpha(0.12f), "RoundedRectangle", 12.0f);
    // "Fill" and "Handle" must match the names of the two children built below. The value is
    // written as given, without clamping to the range.
    s.component("Slider", {{"minValue", minValue}, {"maxValue", maxValue}, {"value", value},
                           {"onValueChanged", Json::array({std::move(onChange)})},
                           {"fillRect", s.ref("Fill")}, {"handleRect", s.ref("Handle")}});
    Widget fill(s.path(), "Fill", Place::fill());
    fill.component("Image", {{"shape", "RoundedRectangle"}, {"cornerRadius", 12}, {"color", palette::kCyan.json()},
                             {"raycastTarget", false}});
    Widget handle(s.path(), "Handle", Place::at(1.0f, 0.5f, 0.0f, 0.0f, 30.0f, 8.0f));  // the slider stretches it to its height
    handle.component("Image", {{"shape", "Circle"}, {"color", palette::kText.json()}, {"raycastTarget", false}});
    s.add(std::move(fill)).add(std::move(handle));
    return s;
}

Widget toggle(std::string_view parentPath, std::string_view name, const Place& place, Json onChange) {
    // A pill with a green dot that lights while on: the toggle switches one
    // graphic, so the "on" look has to be a single image.
    Widget t(parentPath, name, place);
    // Half the height as corner radius makes the ends semicircles. This needs a Place with a real
    // height; Place::fill has 0.
    t.component("Image", {{"shape", "RoundedRectangle"}, {"cornerRadius", place.height / 2.0f},
                          {"color", palette::kText.withAlpha(0.1f).json()}, {"edgeWidth", 1},
                          {"edgeColor", palette::kEdge.json()}});
    t.component("Toggle", {{"isOn", false}, {"onValueChanged", Json::array({std::move(onChange)})},
                           {"graphic", t.ref("On")}});
    // A pill 34 high gets a dot of 24, with 5 left above, below and, through the -5 offset, on the
    // right. The height must exceed 10.
    const float dot = place.height - 10.0f;
    Widget on(t.path(), "On", Place::at(1.0f, 0.5f, -5.0f, 0.0f, dot, dot));
    on.component("Image", {{"shape", "Circle"}, {"color", palette::kGreen.json()}, {"raycastTarget", false}});
    t.add(std::move(on));
    return t;
}

Widget textField(std::string_view parentPath, std::string_view name, const Place& place, std::string_view placeholder,
                 int limit, Json onChange, std::string_view event) {
    Widget f(parentPath, name, place);
    f.component("Image", {{"shape", "RoundedRectangle"}, {"cornerRadius", 8}, {"color", palette::kText.withAlpha(0.08f).json()},
                          {"edgeWidth", 1}, {"edgeColor", palette::kEdge.json()}});
    // The event name itself becomes the key, so a misspelt one is written out without any error
    // here.
    f.component("InputField", {{"characterLimit", limit}, {"textComponent", f.ref("Text")},
                               {"placeholder", f.ref("Placeholder")},
                               {std::string(event), Json::array({std::move(onChange)})}});
    // The same inset, size and alignment as the typed text, so both begin at the same spot.
    f.add(Widget(f.path(), "Placeholder", Place::fill(10.0f)).text(placeholder, 18, false, "MiddleLeft", palette::kSecondary));
    f.add(Widget(f.path(), "Text", Place::fill(10.0f)).text("", 18, false, "MiddleLeft"));
    return f;
}

}  // namespace content::garage
