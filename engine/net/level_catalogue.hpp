#pragma once
// Which levels a room may load and which object templates each level may
// create: the build's scene list (scenes/build.json) and the templates a
// scene file names ({"template": "cars/Kestrel"} anywhere in it). The room
// server refuses a level or a networked creation outside these, and so does
// the game for what the server relays.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

class LevelCatalogue {
public:
    /// Reads the scene list at once; a level's file is read the first time it is asked about.
    /// Throws std::runtime_error naming the file when the scene list cannot be read.
    explicit LevelCatalogue(std::filesystem::path contentDir);

    bool hasLevel(std::string_view scene) const;
    /// False for an unknown level, an unreadable scene file or a template it does not name.
    bool allowsTemplate(std::string_view scene, std::string_view templatePath);

private:
    const std::set<std::string, std::less<>>& templatesOf(std::string_view scene);

    std::filesystem::path m_contentDir;
    std::vector<std::string> m_levels;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> m_templates;
};

}  // namespace engine::net
