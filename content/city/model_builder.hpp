#pragma once
// Assembles a CityModel: faces and parts go into the sub-mesh of their
// material, in the order of the model's material list, each vertex with a
// colour (tints multiply the material's colour).

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/city/city_models.hpp"

namespace content::city {

class ModelBuilder {
public:
    explicit ModelBuilder(std::vector<CityMaterial> materials);

    /// A flat quad from `origin` spanning `right` and `up` as seen from its
    /// front, with uvs from uv0 (at origin) to uv1 (at origin + right + up).
    void quad(CityMaterial material, glm::vec3 origin, glm::vec3 right, glm::vec3 up, glm::vec2 uv0, glm::vec2 uv1,
              glm::vec4 colour = glm::vec4(1.0f));
    /// A mesh-builder shape (one sub-mesh) moved by `at`.
    void part(CityMaterial material, const engine::render::Mesh& shape, const glm::mat4& at,
              glm::vec4 colour = glm::vec4(1.0f));

    /// The model; throws std::logic_error when a listed material got no
    /// triangles (the material lists and the geometry disagree).
    CityModel finish();

private:
    std::size_t slot(CityMaterial material) const;

    std::vector<CityMaterial> m_materials;
    engine::render::Mesh m_mesh;
};

/// Appends the quad a-b-c-d to sub-mesh `subMesh` of `mesh`: its front seen
/// with a-b running right and a-d up, uvs per corner in the same order. The
/// corners must span an area.
void appendQuad(engine::render::Mesh& mesh, std::size_t subMesh, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
                glm::vec4 colour);

/// How a wall's texture runs: v from vBase at its foot to vTop at its top;
/// across, a whole number of texture columns (`columnsPerTile` per repeat,
/// each about tileSize().across / columnsPerTile metres) so that window
/// grids end cleanly at the corners.
struct WallMapping {
    float vBase = 0.0f;
    float vTop = 1.0f;
    int columnsPerTile = 1;
};

/// The four walls of a box standing on `footprint` from y0 to y1 (m).
void addWalls(ModelBuilder& builder, CityMaterial material, const GroundRect& footprint, float y0, float y1,
              const WallMapping& mapping, glm::vec4 colour = glm::vec4(1.0f));
/// A flat top over `area` at height y, textured in world metres.
void addTop(ModelBuilder& builder, CityMaterial material, const GroundRect& area, float y,
            glm::vec4 colour = glm::vec4(1.0f));
/// Walls and top, both textured in world metres.
void addSolid(ModelBuilder& builder, CityMaterial material, const GroundRect& footprint, float y0, float y1,
              glm::vec4 colour = glm::vec4(1.0f));

}  // namespace content::city
