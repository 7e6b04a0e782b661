/*
 * Filters store addresses before they reach the system. open asks isReal, which takes the scheme
 * and host out of the text and compares them with fixed lists; a refused address leads to a log
 * line and a notice instead. Both parts are lowered first, so the lists must stay in lower case.
 */
#include "services/StoreAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace storeaddress {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool endsWith(const std::string& s, std::string_view tail) {
    // The size test comes first because the subtraction would wrap round for a shorter string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The host is itself `name` or lies under it.
bool under(const std::string& host, std::string_view name) {
    // The added dot makes the match fall on a whole label: "shop.example.com" lies under
    // "example.com", "myexample.com" does not.
    return host == name || endsWith(host, "." + std::string(name));
}

}  // namespace

bool isReal(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    static constexpr std::array<std::string_view, 5> kSchemes{"http", "https", "market", "itms-apps", "ms-windows-store"};
    const std::string scheme = lower(std::string_view(url).substr(0, schemeEnd));
    if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) return false;
    std::string host = lower(std::string_view(url).substr(schemeEnd + 3));
    // The path is cut before the user part and the port, so an "@" or ":" in it cannot be mistaken
    // for theirs. "Shop.Example.com:443/x" ends as "shop.example.com", and a market address with
    // "details?id=1" has the host "details".
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    host = host.substr(0, host.find(':'));
    if (host.empty()) return false;
    static constexpr std::array<std::string_view, 7> kKept{"example.com", "example.net", "example.org", "example",
                                                           "invalid",     "test",        "localhost"};
    return std::none_of(kKept.begin(), kKept.end(), [&host](std::string_view name) { return under(host, name); });
}

void open(engine::Engine& e, const std::string& url, const char* setting) {
    if (isReal(url)) {
        e.device().openUrl(url);
        return;
    }
    engine::log::write(std::string("settings: \"") + setting + "\" is \"" + url +
                       "\", not a store page; it is not opened (README, Settings, says how to set it)");
    e.notify("storeUnset", "The store page is not set up in this copy");
}

}  // namespace storeaddress
