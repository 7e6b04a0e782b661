/*
 * Turns resource names into files under a root folder and loads them as text, textures, sounds or
 * fonts. Each lookup goes through one resolver, which refuses names that point outside the folder
 * and tries the kind's extensions in order. Text is read from disk on every call; the other kinds
 * share a cache helper with one map per kind, so a repeated request returns the same object. A
 * failure comes back as an empty optional or a null pointer.
 */
#include "engine/Resources.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {

Resources::Resources(std::filesystem::path root, RenderBackend* renderer, AudioBackend* audio, std::filesystem::path fontFolder)
    : root_(std::move(root)), fontFolder_(std::move(fontFolder)), renderer_(renderer), audio_(audio) {}

std::optional<std::filesystem::path> Resources::resolve(const std::string& path, std::initializer_list<const char*> extensions,
                                                        const char* kind, const std::filesystem::path& alsoIn) const {
    const std::filesystem::path rel(path);
    // On Windows "C:x" and "/x" are not absolute, yet joining either to the root would drop some
    // or all of it, hence the two root checks.
    bool leaves = path.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory();
    for (const auto& part : rel)
        if (part == "..") leaves = true;
    if (leaves) {
        log::write(std::string("resources: refused ") + kind + " path \"" + path + "\": it leaves the resource folder");
        return std::nullopt;
    }
    // The second folder is searched by bare file name: "ui/Main" tries ui/Main under the root with
    // each extension, then Main in alsoIn. An empty alsoIn must stay empty to be skipped, or the
    // name alone would be looked up in the working directory.
    for (const std::filesystem::path& base : {root_ / rel, alsoIn.empty() ? alsoIn : alsoIn / rel.filename()}) {
        if (base.empty()) continue;
        for (const char* ext : extensions) {
            std::filesystem::path candidate = base;
            // Appended, not replaced, so "level.1" becomes "level.1.png" and keeps its own dot.
            candidate += ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    log::write(std::string("resources: no ") + kind + " resource \"" + path + "\" in " + root_.string() +
               (alsoIn.empty() ? "" : " nor in " + alsoIn.string()));
    return std::nullopt;
}

std::optional<TextResource> Resources::text(const std::string& path) {
    auto file = resolve(path, {".txt", ".json", ""}, "text");
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(*file, sizeError);
    // Read whole in one call: a stream copied through rdbuf goes a character at a time, which the browser's
    // build paid 17 ms for, before its first frame, on the six language files.
    std::string text(sizeError ? 0 : static_cast<std::size_t>(size), '\0');
    // An empty file reads zero bytes and succeeds; one that ends before its measured size fails
    // the read.
    if (!in || sizeError || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        log::write("resources: cannot read " + file->string());
        return std::nullopt;
    }
    return TextResource{std::filesystem::path(path).filename().string(), std::move(text)};
}

namespace {
// Loads once per path; a missing file is remembered as none, so it is logged once.
template <class T, class Find, class Load>
std::shared_ptr<T> cached(std::map<std::string, std::shared_ptr<T>>& cache, const std::string& path, Find find, Load load) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::optional<std::filesystem::path> file = find();
    std::shared_ptr<T> loaded = file ? load(file->string()) : nullptr;
    // A null from the loader is kept too, so a path that failed once is not tried again.
    cache[path] = loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<Texture> Resources::sprite(const std::string& path) {
    return cached(sprites_, path, [&] { return resolve(path, {".png"}, "sprite"); },
                  [&](const std::string& f) { return renderer_ ? renderer_->loadTexture(f) : nullptr; });
}

std::shared_ptr<AudioClip> Resources::sound(const std::string& path) {
    return cached(sounds_, path, [&] { return resolve(path, {".wav", ".ogg"}, "sound"); }, [&](const std::string& f) {
        std::shared_ptr<AudioClip> clip = audio_ ? audio_->loadClip(f) : nullptr;
        if (clip) clip->name = path;
        return clip;
    });
}

std::shared_ptr<Font> Resources::font(const std::string& path) {
    return cached(fonts_, path, [&] { return fontFile(path); },
                  [&](const std::string& f) { return renderer_ ? renderer_->loadFont(f) : nullptr; });
}

// Uncached, so a missing font is logged on each direct call.
std::optional<std::filesystem::path> Resources::fontFile(const std::string& path) const {
    return resolve(path, {".ttf", ".otf"}, "font", fontFolder_);
}

}  // namespace engine
