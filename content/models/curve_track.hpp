#pragma once
// A value along the car's length drawn through key points: monotone cubic
// interpolation (Fritsch–Carlson), so the curve never overshoots its keys and
// a flat run of keys stays flat. Outside the keys it holds the end values.

#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>

namespace content::models {

class CurveTrack {
public:
    CurveTrack() = default;
    /// Keys (position, value); sorted by position here. One key gives a constant.
    CurveTrack(std::initializer_list<glm::vec2> keys);
    explicit CurveTrack(std::vector<glm::vec2> keys);

    float operator()(float position) const;
    bool empty() const { return m_keys.empty(); }

private:
    void prepare();
    std::vector<glm::vec2> m_keys;
    std::vector<float> m_slopes;  ///< tangent at each key, value per unit of position
};

}  // namespace content::models
