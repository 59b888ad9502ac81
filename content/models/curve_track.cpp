/*
 * Keys are sorted once at construction and a tangent is worked out for each, so evaluation is only
 * a search plus one cubic. Both constructors end in prepare(), which leaves m_slopes as long as
 * m_keys, index for index. The call operator relies on that order and that pairing, so code that
 * changes the keys must run prepare() again.
 */
#include "content/models/curve_track.hpp"

#include <algorithm>
#include <cmath>

namespace content::models {

CurveTrack::CurveTrack(std::initializer_list<glm::vec2> keys) : m_keys(keys) { prepare(); }

CurveTrack::CurveTrack(std::vector<glm::vec2> keys) : m_keys(std::move(keys)) { prepare(); }

void CurveTrack::prepare() {
    std::sort(m_keys.begin(), m_keys.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    const std::size_t n = m_keys.size();
    m_slopes.assign(n, 0.0f);
    if (n < 2) return;
    std::vector<float> secants(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float dx = m_keys[i + 1].x - m_keys[i].x;
        // Two keys at the same position get a secant of 0 instead of a division by zero; the
        // limiting pass then flattens both their tangents.
        secants[i] = dx > 0.0f ? (m_keys[i + 1].y - m_keys[i].y) / dx : 0.0f;
    }
    m_slopes[0] = secants[0];
    m_slopes[n - 1] = secants[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // A key between a rise and a fall (or beside a flat run) is an extremum: flat tangent.
        m_slopes[i] = secants[i - 1] * secants[i] <= 0.0f ? 0.0f : (secants[i - 1] + secants[i]) * 0.5f;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (secants[i] == 0.0f) {
            m_slopes[i] = m_slopes[i + 1] = 0.0f;
            continue;
        }
        // Secants 1 and 9 give the middle key slope 5. On the first segment a = 1, b = 5 and
        // length is about 5.1, so the slopes shrink to about 0.59 and 2.94. The next segment
        // starts from that reduced value.
        const float a = m_slopes[i] / secants[i];
        const float b = m_slopes[i + 1] / secants[i];
        const float length = std::hypot(a, b);
        if (length > 3.0f) {
            // Fritsch–Carlson limit: keeps the segment monotone.
            const float scale = 3.0f / length;
            m_slopes[i] = scale * a * secants[i];
            m_slopes[i + 1] = scale * b * secants[i];
        }
    }
}

float CurveTrack::operator()(float position) const {
    if (m_keys.empty()) return 0.0f;
    if (position <= m_keys.front().x) return m_keys.front().y;
    if (position >= m_keys.back().x) return m_keys.back().y;
    // The end checks must come first: a position between the first and last key has a neighbour on
    // each side, which keeps i and i + 1 in range.
    const auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), position,
                                        [](float p, const glm::vec2& key) { return p < key.x; });
    const std::size_t i = static_cast<std::size_t>(upper - m_keys.begin()) - 1;
    const glm::vec2& k0 = m_keys[i];
    const glm::vec2& k1 = m_keys[i + 1];
    const float h = k1.x - k0.x;
    if (h <= 0.0f) return k1.y;
    const float t = (position - k0.x) / h;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Slopes are per unit of position while t runs 0..1, hence the factor h. At t = 0.5 the key
    // values weigh 0.5 each and the scaled slopes 0.125 and -0.125.
    return (2 * t3 - 3 * t2 + 1) * k0.y + (t3 - 2 * t2 + t) * h * m_slopes[i] + (-2 * t3 + 3 * t2) * k1.y +
           (t3 - t2) * h * m_slopes[i + 1];
}

}  // namespace content::models
