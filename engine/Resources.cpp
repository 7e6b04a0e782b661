#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

Resources::Resources(std::filesystem::path root, RenderBackend* renderer, AudioBackend* audio)
    : root_(std::move(root)), renderer_(renderer), audio_(audio) {}

std::optional<std::filesystem::path> Resources::resolve(const std::string& path, std::initializer_list<const char*> extensions,
                                                        const char* kind) const {
    const std::filesystem::path rel(path);
    bool leaves = path.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory();
    for (const auto& part : rel)
        if (part == "..") leaves = true;
    if (leaves) {
        log::write(std::string("resources: refused ") + kind + " path \"" + path + "\": it leaves the resource folder");
        return std::nullopt;
    }
    for (const char* ext : extensions) {
        std::filesystem::path candidate = root_ / rel;
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    log::write(std::string("resources: no ") + kind + " resource \"" + path + "\" in " + root_.string());
    return std::nullopt;
}

std::optional<TextResource> Resources::text(const std::string& path) {
    auto file = resolve(path, {".txt", ".json", ""}, "text");
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        log::write("resources: cannot read " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return TextResource{std::filesystem::path(path).filename().string(), text.str()};
}

std::shared_ptr<Texture> Resources::sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto file = resolve(path, {".png"}, "sprite");
    std::shared_ptr<Texture> t = file && renderer_ ? renderer_->loadTexture(file->string()) : nullptr;
    if (file) sprites_[path] = t;
    return t;
}

std::shared_ptr<AudioClip> Resources::sound(const std::string& path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    auto file = resolve(path, {".wav", ".ogg"}, "sound");
    std::shared_ptr<AudioClip> c = file && audio_ ? audio_->loadClip(file->string()) : nullptr;
    if (file) sounds_[path] = c;
    return c;
}

std::shared_ptr<Font> Resources::font(const std::string& path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    auto file = resolve(path, {".ttf", ".otf"}, "font");
    std::shared_ptr<Font> f = file && renderer_ ? renderer_->loadFont(file->string()) : nullptr;
    if (file) fonts_[path] = f;
    return f;
}

}  // namespace engine
