/*
 * Answers whether a level is in the build's list and whether its scene file names a given
 * template. The level list is loaded in the constructor, which fails if it is unusable; template
 * sets are filled on first request and then kept, so later edits to a scene file are not noticed.
 */
#include "engine/net/level_catalogue.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine::net {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be opened", file.string()));
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as a runtime_error, which the JSON exceptions do not derive from, so that
        // templatesOf can catch open and parse failures alike.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
    }
}

void collectTemplates(const nlohmann::json& node, std::set<std::string, std::less<>>& out) {
    if (node.is_object()) {
        const auto found = node.find("template");
        // Only an object with this single key counts: {"template": "a"} is collected, {"template":
        // "a", "x": 1} is not, though its values are still searched.
        if (found != node.end() && found->is_string() && node.size() == 1) out.insert(found->get<std::string>());
        for (const auto& [key, value] : node.items()) collectTemplates(value, out);
    } else if (node.is_array()) {
        for (const auto& item : node) collectTemplates(item, out);
    }
}

}  // namespace

LevelCatalogue::LevelCatalogue(std::filesystem::path contentDir) : m_contentDir(std::move(contentDir)) {
    const std::filesystem::path list = m_contentDir / "scenes" / "build.json";
    const nlohmann::json build = readJson(list);
    if (!build.contains("scenes") || !build["scenes"].is_array()) {
        throw std::runtime_error(fmt::format("{}: has no \"scenes\" list", list.string()));
    }
    for (const auto& scene : build["scenes"]) {
        if (scene.is_string()) m_levels.push_back(scene.get<std::string>());
    }
}

bool LevelCatalogue::hasLevel(std::string_view scene) const {
    return std::find(m_levels.begin(), m_levels.end(), scene) != m_levels.end();
}

bool LevelCatalogue::allowsTemplate(std::string_view scene, std::string_view templatePath) {
    // Checked first so that an unlisted name neither becomes part of a file path nor adds a cache
    // entry.
    if (!hasLevel(scene)) return false;
    return templatesOf(scene).contains(templatePath);
}

const std::set<std::string, std::less<>>& LevelCatalogue::templatesOf(std::string_view scene) {
    const auto known = m_templates.find(scene);
    if (known != m_templates.end()) return known->second;
    // The empty set is inserted before reading, so a failed read is remembered too and not
    // repeated. Map references stay valid when other levels are added.
    std::set<std::string, std::less<>>& templates = m_templates[std::string(scene)];
    try {
        collectTemplates(readJson(m_contentDir / "scenes" / (std::string(scene) + ".json")), templates);
    } catch (const std::runtime_error& e) {
        // A level whose file cannot be read creates nothing; say so once.
        log::error("{}", e.what());
    }
    return templates;
}

}  // namespace engine::net
