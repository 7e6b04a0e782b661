#pragma once
// The store addresses of the settings file are opened only when they are real. The shipped file holds
// placeholders on the ".example" host, and a deployment may leave one empty: such an address, or one that is
// not a web or phone-store page at all, is never handed to the system's browser; the player is told in a
// short notice, in their language, that the page is not set up.
#include <string>

namespace engine {
class Engine;
}

namespace storeaddress {

// True for an address worth opening: http, https or a phone store's scheme, with a host that is not one
// of the names kept for examples and tests (example.com/.net/.org and the .example, .invalid, .test and
// .localhost domains, localhost itself).
bool isReal(const std::string& url);

// Opens `url` when it is real; otherwise logs one line naming the setting and shows the "storeUnset" notice.
void open(engine::Engine& e, const std::string& url, const char* setting);

}  // namespace storeaddress
