#pragma once
// Assets are shared, read-only resources named by a path under the content
// folder ("cars/Coupe", "audio/Click_Simple"): object templates, sounds,
// materials, meshes. Each asset kind has a loader; generated assets can be
// added by code.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

/// An object template: a data file describing an object with its children,
/// components and field values, copied into a scene on demand. A copy is
/// named after the template followed by "(Clone)".
class ObjectTemplate final : public Asset {
public:
    static constexpr const char* kAssetKind = "template";

    ObjectTemplate(std::string name, std::string file, nlohmann::json description)
        : m_name(std::move(name)), m_file(std::move(file)), m_description(std::move(description)) {}

    /// The template's own name: the file name without folder and extension.
    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }
    const nlohmann::json& description() const { return m_description; }

private:
    std::string m_name;
    std::string m_file;
    nlohmann::json m_description;
};

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetLibrary {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& contentDir, std::string_view path)>;

    explicit AssetLibrary(std::filesystem::path contentDir);

    const std::filesystem::path& contentDir() const { return m_contentDir; }

    /// Registers how assets of `kind` are read. With a `pathPrefix` the
    /// loader serves only paths that start with it ("models/cars/"); the
    /// longest matching prefix wins, so generators of one kind can share it.
    /// Templates are built in.
    void addLoader(std::string kind, Loader loader, std::string pathPrefix = {});
    /// Adds an asset made by code (a generated mesh, a sound) under `path`.
    void add(std::string path, std::shared_ptr<Asset> asset);

    /// The asset at `path` of `kind`, loaded once and shared. Throws AssetError
    /// (naming the path and the reason) when it cannot be had.
    std::shared_ptr<Asset> load(std::string_view kind, std::string_view path);
    std::shared_ptr<ObjectTemplate> loadTemplate(std::string_view path);
    /// Null instead of throwing.
    std::shared_ptr<Asset> find(std::string_view path) const;

private:
    std::filesystem::path m_contentDir;
    struct PrefixLoader {
        std::string prefix;
        Loader loader;
    };
    std::map<std::string, std::vector<PrefixLoader>, std::less<>> m_loaders;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_cache;
};

/// Reads a JSON data file, throwing AssetError with the file, line and column
/// of a syntax error.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace engine
