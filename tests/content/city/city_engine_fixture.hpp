#pragma once
// An engine over a scratch content folder whose one scene holds only the
// generated city's objects, with the renderer's, physics' and audio's
// component types and the city's assets registered.

#include <filesystem>
#include <memory>

#include "content/city/city_plan.hpp"
#include "engine/core/engine.hpp"

namespace content::city::test {

class CityEngine {
public:
    /// Writes City1's objects as scene "CityOnly" and loads it.
    CityEngine();
    ~CityEngine();
    CityEngine(const CityEngine&) = delete;
    CityEngine& operator=(const CityEngine&) = delete;

    engine::Engine& engine() { return *m_engine; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<engine::Engine> m_engine;
};

/// The city made from the catalogue's City1 seed, built once per test run.
const CityPlan& city1Plan();

}  // namespace content::city::test
