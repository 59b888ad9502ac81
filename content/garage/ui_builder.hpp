#pragma once
// Builds the garage's interface as object descriptions (the scene format of
// engine/core/scene_builder.hpp). A Widget knows its path from the template
// root, so references between widgets ({"ref": path}) are written from it.
// Colours follow the interface palette: dark translucent panels, accent red
// for buying and racing, cyan for information, green for owned.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content::garage {

using Json = nlohmann::json;

struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    Json json() const { return Json::array({r, g, b, a}); }
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace palette {
inline constexpr Rgba kPanel{0.063f, 0.075f, 0.102f, 0.8f};
inline constexpr Rgba kEdge{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr Rgba kAccent{1.0f, 0.239f, 0.353f, 1.0f};
inline constexpr Rgba kCyan{0.18f, 0.77f, 1.0f, 1.0f};
inline constexpr Rgba kGreen{0.239f, 0.863f, 0.518f, 1.0f};
inline constexpr Rgba kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kSecondary{0.66f, 0.69f, 0.75f, 1.0f};
inline constexpr Rgba kButton{0.16f, 0.18f, 0.23f, 0.92f};
}  // namespace palette

/// Where a widget sits in its parent: anchors and pivot (0..1), the offset of
/// the pivot from the anchors and the size, in canvas units (1280 × 720).
struct Place {
    float anchorX = 0.5f, anchorY = 0.5f;
    float x = 0.0f, y = 0.0f, width = 100.0f, height = 100.0f;
    bool stretch = false;  ///< fill the parent, inset by x and y on every side

    static Place at(float anchorX, float anchorY, float x, float y, float width, float height) {
        return {anchorX, anchorY, x, y, width, height, false};
    }
    static Place fill(float inset = 0.0f) { return {0.5f, 0.5f, inset, inset, 0.0f, 0.0f, true}; }
};

/// A call of one of the garage controller's operations, with fixed arguments.
Json call(std::string_view method, Json args = Json::array());
/// A call that passes on the control's own value (a slider's, a toggle's, a field's text).
Json pass(std::string_view method);

class Widget {
public:
    Widget(std::string_view parentPath, std::string_view name, const Place& place);

    const std::string& path() const { return m_path; }
    Json ref() const { return Json{{"ref", m_path}}; }
    /// A reference to a child of this widget.
    Json ref(std::string_view child) const { return Json{{"ref", m_path + "/" + std::string(child)}}; }

    Widget& component(std::string_view type, Json fields = Json::object());
    Widget& panel(Rgba colour = palette::kPanel, float cornerRadius = 12.0f);
    Widget& image(Rgba colour, std::string_view shape = "Rectangle", float cornerRadius = 12.0f);
    Widget& sprite(std::string_view path);
    Widget& text(std::string_view text, float size, bool bold = false, std::string_view alignment = "MiddleLeft",
                 Rgba colour = palette::kText);
    Widget& group(float alpha = 0.0f);
    Widget& inactive();
    Widget& add(Widget child);
    Widget& add(Json child);

    Json json() const { return m_json; }
    Json& jsonRef() { return m_json; }

private:
    std::string m_path;
    Json m_json;
};

/// A rounded button with a centred label; `calls` is an array of call()s.
Widget button(std::string_view parentPath, std::string_view name, const Place& place, std::string_view label,
              Json calls, Rgba colour = palette::kButton, float labelSize = 22.0f);
/// A text label.
Widget label(std::string_view parentPath, std::string_view name, const Place& place, std::string_view text,
             float size, bool bold = false, std::string_view alignment = "MiddleLeft", Rgba colour = palette::kText);
/// A horizontal slider with a cyan fill and a round handle.
Widget slider(std::string_view parentPath, std::string_view name, const Place& place, float minValue, float maxValue,
              float value, Json onChange);
/// A switch: a pill whose green dot lights while on.
Widget toggle(std::string_view parentPath, std::string_view name, const Place& place, Json onChange);
/// A one-line text field; `limit` characters at most. `onChange` runs on
/// `event`: each change ("onValueChanged") or only when an edit ends ("onEndEdit").
Widget textField(std::string_view parentPath, std::string_view name, const Place& place, std::string_view placeholder,
                 int limit, Json onChange, std::string_view event = "onValueChanged");

}  // namespace content::garage
