/*
 * Loads assets by path through loaders registered per kind and keeps each result in a cache shared
 * by all callers. A request looks in the cache first, then picks the loader with the longest
 * matching prefix and stores what it returns. Failures surface as AssetError, and the JSON reader
 * turns parse errors into the same type.
 */
#include "engine/core/asset.hpp"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine {

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot be opened", file.string()));
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Convert the byte offset into a line and column a person can find.
        std::size_t line = 1, column = 1;
        // e.byte counts from 1, so the loop walks the characters before the bad one. For "{",
        // newline, space, "x" with the error at byte 4 it walks three characters and reports 2:2.
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw AssetError(fmt::format("{}:{}:{}: malformed JSON: {}", file.string(), line, column, e.what()));
    }
}

AssetLibrary::AssetLibrary(std::filesystem::path contentDir) : m_contentDir(std::move(contentDir)) {
    addLoader(ObjectTemplate::kAssetKind, [](const std::filesystem::path& dir, std::string_view path) {
        const std::filesystem::path file = dir / (std::string(path) + ".json");
        nlohmann::json description = readJsonFile(file);
        if (!description.is_object()) throw AssetError(fmt::format("{}: a template must be a JSON object", file.string()));
        const std::string name = std::filesystem::path(std::string(path)).filename().string();
        return std::make_shared<ObjectTemplate>(name, file.string(), std::move(description));
    });
}

void AssetLibrary::addLoader(std::string kind, Loader loader, std::string pathPrefix) {
    auto& loaders = m_loaders[std::move(kind)];
    for (PrefixLoader& existing : loaders) {
        // Registering the same kind and prefix again replaces the loader, so a kind holds one
        // entry per prefix.
        if (existing.prefix == pathPrefix) {
            existing.loader = std::move(loader);
            return;
        }
    }
    loaders.push_back({std::move(pathPrefix), std::move(loader)});
}

void AssetLibrary::add(std::string path, std::shared_ptr<Asset> asset) {
    // The path is copied here before the next line moves it into the key. An asset already cached
    // under that path is replaced, while its holders keep the old one.
    asset->setPath(path);
    m_cache[std::move(path)] = std::move(asset);
}

std::shared_ptr<Asset> AssetLibrary::load(std::string_view kind, std::string_view path) {
    // The key is the path without the kind, so a cached asset of another kind is returned too;
    // loadTemplate therefore checks the type by a cast.
    if (auto it = m_cache.find(path); it != m_cache.end()) return it->second;
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') {
        throw AssetError(fmt::format("asset path \"{}\" is not a path inside the content folder", path));
    }
    const PrefixLoader* chosen = nullptr;
    if (auto loaders = m_loaders.find(kind); loaders != m_loaders.end()) {
        for (const PrefixLoader& candidate : loaders->second) {
            // With prefixes "models/" and "models/cars/", "models/cars/Coupe" goes to the second.
            // An empty prefix matches every path and serves as the fallback.
            if (path.substr(0, candidate.prefix.size()) == candidate.prefix &&
                (!chosen || candidate.prefix.size() > chosen->prefix.size())) {
                chosen = &candidate;
            }
        }
    }
    if (!chosen) throw AssetError(fmt::format("no loader for assets of kind {} ({})", kind, path));
    std::shared_ptr<Asset> asset = chosen->loader(m_contentDir, path);
    if (!asset) throw AssetError(fmt::format("asset {} of kind {} could not be loaded", path, kind));
    asset->setPath(std::string(path));
    m_cache.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<ObjectTemplate> AssetLibrary::loadTemplate(std::string_view path) {
    auto asset = std::dynamic_pointer_cast<ObjectTemplate>(load(ObjectTemplate::kAssetKind, path));
    if (!asset) throw AssetError(fmt::format("asset {} is not an object template", path));
    return asset;
}

std::shared_ptr<Asset> AssetLibrary::find(std::string_view path) const {
    auto it = m_cache.find(path);
    return it == m_cache.end() ? nullptr : it->second;
}

}  // namespace engine
