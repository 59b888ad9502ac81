// Writes a generated city into its level's scene file:
//   countersteer_make_city <scene file> [city name]
// The city name defaults to the scene file's name ("City1.json" → City1)
// and picks the seed and layout from city_catalogue.hpp. The city's own root objects
// are replaced and SpawnPoint moved to the lot; every other object stays.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "content/city/city_catalogue.hpp"
#include "content/city/city_plan.hpp"
#include "content/city/city_scene.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: countersteer_make_city <scene file> [city name]\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const std::string city = argc == 3 ? argv[2] : file.stem().string();
    const content::city::CityEntry* entry = content::city::findCity(city);
    if (!entry) {
        std::cerr << file.string() << ": no generated city named '" << city << "'\n";
        return 1;
    }
    nlohmann::ordered_json scene;
    {
        std::ifstream in(file);
        if (!in) {
            std::cerr << file.string() << ": cannot be opened\n";
            return 1;
        }
        try {
            scene = nlohmann::ordered_json::parse(in);
            content::city::mergeCityIntoScene(scene, content::city::generateCityPlan(entry->seed, entry->layout), city);
        } catch (const std::exception& e) {
            std::cerr << file.string() << ": " << e.what() << "\n";
            return 1;
        }
    }
    if (!content::city::writeSceneFile(file, scene)) {
        std::cerr << file.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
