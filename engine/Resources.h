#pragma once
// Packed resources by path relative to the resource root, without extension ("datas/datas", "sound/click",
// "graphic/sprites/" + name). A path that leaves the root is refused; a missing resource gives none and a log line.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Platform.h"

namespace engine {

struct TextResource {
    std::string name;  // the last part of the path
    std::string text;
};

class Resources {
public:
    // `fontFolder`: where a font not among the resources is looked for by its file name (the system's copies).
    Resources(std::filesystem::path root, RenderBackend* renderer, AudioBackend* audio, std::filesystem::path fontFolder = {});
    const std::filesystem::path& root() const { return root_; }

    std::optional<TextResource> text(const std::string& path);
    std::shared_ptr<Texture> sprite(const std::string& path);
    // The clip carries path as its name.
    std::shared_ptr<AudioClip> sound(const std::string& path);
    std::shared_ptr<Font> font(const std::string& path);
    // The file a font path names: among the resources, else in the font folder; none (logged) when in neither.
    std::optional<std::filesystem::path> fontFile(const std::string& path) const;

    // The file a resource path names, trying the given extensions in order; none when refused or missing.
    // `alsoIn`: a folder searched after the resources for the path's file name.
    std::optional<std::filesystem::path> resolve(const std::string& path, std::initializer_list<const char*> extensions,
                                                 const char* kind, const std::filesystem::path& alsoIn = {}) const;

private:
    std::filesystem::path root_;
    std::filesystem::path fontFolder_;
    RenderBackend* renderer_;
    AudioBackend* audio_;
    std::map<std::string, std::shared_ptr<Texture>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> sounds_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace engine
