/*
 * Answers each question about the machine afresh, from SDL, the environment or the C library, and
 * keeps no result. Both sources of the player's language go through languageOfLocale, so they come
 * out in one form. Only openUrl depends on `headless`.
 */
#include "platform/SdlDevice.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "engine/Log.h"

namespace platform {

std::string languageOfLocale(std::string_view locale) {
    // With no separator the whole name is kept; "pt-BR" gives "pt", and "C.UTF-8" gives "c", which
    // ends as "".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    std::string lower;
    for (char c : language) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "c" || lower == "posix") return {};
    return lower;
}

engine::PlatformId SdlDevice::platformId() const {
    const std::string_view name = SDL_GetPlatform();
    if (name == "Android") return engine::PlatformId::Android;
    if (name == "iOS") return engine::PlatformId::IPhone;
    if (name == "WinRT") return engine::PlatformId::WindowsPhone8;  // SDL's port for Windows Phone
    return engine::PlatformId::Desktop;
}

std::string SdlDevice::preferredLanguage() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The language is copied out before the list that holds it is freed.
        const std::string first = locales[0].language ? languageOfLocale(locales[0].language) : std::string();
        SDL_free(locales);
        if (!first.empty()) return first;
    }
    // The first variable that is set and not empty decides, even if it names no language: LC_ALL=C
    // hides LANG=fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return languageOfLocale(value);
    return {};
}

bool SdlDevice::networkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface may have no address, so the pointer is tested before its family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

bool SdlDevice::openUrl(const std::string& url) {
    if (headless) {
        engine::log::write("device: no window, not opening " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::log::write("device: cannot open " + url + ": " + SDL_GetError());
    return false;
}

std::int64_t SdlDevice::localClockSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is in seconds east of UTC, daylight time included: 7200 at UTC+2.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

}  // namespace platform
