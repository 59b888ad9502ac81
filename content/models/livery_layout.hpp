#pragma once
// How the body's painted parts map onto a livery texture: each triangle is
// projected flat onto the view it faces (right side, left side, top, front,
// back), and each view owns a band of the texture. A livery is painted in
// car coordinates through the inverse mapping, so a stripe at a given height
// lands on the doors, the bumpers and the skirts alike.
//
// Each view's 2D coordinate is oriented as a person looking at that side of
// the car sees it: `across` grows to their right, `up` upwards. Numbers and
// logos therefore read the right way round on both sides.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/models/car_design.hpp"

namespace content::models {

enum class LiveryView { Right, Left, Top, Front, Back };

struct LiveryPoint {
    LiveryView view;
    /// Right and Left: (car z, y) with z mirrored on the left (across = -z);
    /// Top: (car z, car x); Front: (-x, y); Back: (x, y). Metres.
    glm::vec2 coord;
};

class LiveryLayout {
public:
    static constexpr int kWidth = 512;   ///< texels
    static constexpr int kHeight = 256;  ///< texels

    explicit LiveryLayout(const CarDesign& design);

    /// UV of a painted point on a triangle facing `faceNormal`.
    glm::vec2 uv(const glm::vec3& position, const glm::vec3& faceNormal) const;
    /// What the texel at (column, row from the top) shows. Texels in the
    /// gutters between bands continue the nearer band.
    LiveryPoint texel(int column, int row) const;
    /// The view a triangle facing `faceNormal` at `position` is painted from.
    static LiveryView viewFor(const glm::vec3& position, const glm::vec3& faceNormal);

private:
    float m_zMin;
    float m_zMax;
};

}  // namespace content::models
