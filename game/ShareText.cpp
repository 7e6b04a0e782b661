/*
 * Appends the code to a page address as a query, or returns it bare.
 */
#include "game/ShareText.h"

std::string shareText(const std::string& pageAddress, const std::string& code) {
    return pageAddress.empty() ? code : pageAddress + "?play=" + code;
}
