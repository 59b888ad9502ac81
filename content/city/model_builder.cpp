/*
 * Gathers quads and ready-made shapes into one mesh whose sub-mesh i holds the triangles of
 * material i in the builder's list. The constructor sets up that pairing, slot() looks it up for
 * quad() and part(), and finish() checks it and moves the result out, so it must come last. The
 * free functions turn ground rectangles and heights into corners and uvs, and reach the mesh
 * through quad(), which leaves the normal and indices to appendQuad().
 */
#include "content/city/model_builder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.hpp"

namespace content::city {

ModelBuilder::ModelBuilder(std::vector<CityMaterial> materials) : m_materials(std::move(materials)) {
    m_mesh.subMeshes.resize(m_materials.size());
}

// Takes the first match, so a material listed twice would leave its second sub-mesh empty and make
// finish() throw.
std::size_t ModelBuilder::slot(CityMaterial material) const {
    const auto found = std::find(m_materials.begin(), m_materials.end(), material);
    if (found == m_materials.end()) {
        throw std::logic_error("city model: material " + std::string(materialName(material)) + " is not in its list");
    }
    return static_cast<std::size_t>(found - m_materials.begin());
}

void ModelBuilder::quad(CityMaterial material, glm::vec3 origin, glm::vec3 right, glm::vec3 up, glm::vec2 uv0,
                        glm::vec2 uv1, glm::vec4 colour) {
    const std::size_t s = slot(material);
    const glm::vec3 corners[4] = {origin, origin + right, origin + right + up, origin + up};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    appendQuad(m_mesh, s, corners, uvs, colour);
}

void appendQuad(engine::render::Mesh& mesh, std::size_t subMesh, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
                glm::vec4 colour) {
    // (b − a) × (d − a) points behind the face in our left-handed frame.
    const glm::vec3 normal = -glm::normalize(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    // Read before the vertices go in, because the indices count from it: with 8 vertices present
    // the triangles are 8, 10, 9 and 8, 11, 10.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colours.push_back(colour);
    }
    mesh.subMeshes[subMesh].indices.insert(mesh.subMeshes[subMesh].indices.end(),
                                           {first, first + 2, first + 1, first, first + 3, first + 2});
}

void ModelBuilder::part(CityMaterial material, const engine::render::Mesh& shape, const glm::mat4& at, glm::vec4 colour) {
    // Painted as a copy, so that a caller can use one shape for several parts, as buildTree() does
    // with its crown sphere.
    engine::render::Mesh painted = shape;
    engine::render::paint(painted, colour);
    engine::render::merge(m_mesh, painted, at, slot(material));
}

CityModel ModelBuilder::finish() {
    for (std::size_t s = 0; s < m_materials.size(); ++s) {
        if (m_mesh.subMeshes[s].indices.empty()) {
            throw std::logic_error("city model: no triangles for material " + std::string(materialName(m_materials[s])));
        }
    }
    return {std::move(m_mesh), std::move(m_materials)};
}

void addWalls(ModelBuilder& builder, CityMaterial material, const GroundRect& footprint, float y0, float y1,
              const WallMapping& mapping, glm::vec4 colour) {
    const TileSize tile = tileSize(material);
    const float column = tile.across / static_cast<float>(std::max(mapping.columnsPerTile, 1));
    const glm::vec2 lo = footprint.min, hi = footprint.max;
    const glm::vec3 up(0.0f, y1 - y0, 0.0f);
    // Corner, run along the wall, for the south, east, north and west faces.
    const std::pair<glm::vec3, glm::vec3> walls[] = {
        {{lo.x, y0, lo.y}, {hi.x - lo.x, 0.0f, 0.0f}},
        {{hi.x, y0, lo.y}, {0.0f, 0.0f, hi.y - lo.y}},
        {{hi.x, y0, hi.y}, {lo.x - hi.x, 0.0f, 0.0f}},
        {{lo.x, y0, hi.y}, {0.0f, 0.0f, lo.y - hi.y}},
    };
    for (const auto& [corner, run] : walls) {
        const float length = glm::length(run);
        // A wall without length gives no direction for a normal; normalising the zero cross
        // product would yield NaN.
        if (length < 1e-3f) continue;
        // If a 12 m tile holds 4 columns, a column is 3 m: a 20 m wall rounds 6.67 to 7 columns
        // and u ends at 7 / 4 = 1.75. Very short walls still get one column.
        const float columns = std::max(1.0f, std::round(length / column));
        const float u = columns / static_cast<float>(std::max(mapping.columnsPerTile, 1));
        builder.quad(material, corner, run, up, {0.0f, mapping.vBase}, {u, mapping.vTop}, colour);
    }
}

// The uvs come from the world position, not from the area's own corner, so tops that share an edge
// continue one pattern.
void addTop(ModelBuilder& builder, CityMaterial material, const GroundRect& area, float y, glm::vec4 colour) {
    const TileSize tile = tileSize(material);
    const glm::vec2 size = area.size();
    builder.quad(material, {area.min.x, y, area.min.y}, {size.x, 0.0f, 0.0f}, {0.0f, 0.0f, size.y},
                 {area.min.x / tile.across, area.min.y / tile.up}, {area.max.x / tile.across, area.max.y / tile.up},
                 colour);
}

void addSolid(ModelBuilder& builder, CityMaterial material, const GroundRect& footprint, float y0, float y1,
              glm::vec4 colour) {
    const TileSize tile = tileSize(material);
    // v follows the world height, so solids stacked on each other line up. Across, one column per
    // tile means each wall gets a whole number of repeats.
    addWalls(builder, material, footprint, y0, y1, {y0 / tile.up, y1 / tile.up, 1}, colour);
    addTop(builder, material, footprint, y1, colour);
}

}  // namespace content::city
