// Which store addresses the game opens: real web and phone-store pages only; an empty address, a placeholder
// on a name kept for examples, or anything that is not a page is refused with a notice and a log line.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "platform/SdlDevice.h"
#include "services/StoreAddress.h"

namespace {

struct AddressCase {
    const char* url;
    bool real;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class StoreAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoreAddress, IsOpenedOnlyWhenReal) {
    EXPECT_EQ(storeaddress::isReal(GetParam().url), GetParam().real);
    Headless h;
    engine::LogCapture log;
    storeaddress::open(h.e(), GetParam().url, "rateURL");
    if (GetParam().real) {
        EXPECT_EQ(h.device.openedUrls, std::vector<std::string>{GetParam().url});
        EXPECT_EQ(h.e().notice(), "");
    } else {
        EXPECT_TRUE(h.device.openedUrls.empty());
        EXPECT_NE(h.e().notice(), "");
        EXPECT_TRUE(log.containsPart("\"rateURL\"")) << "the log names the setting to mend";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoreAddress,
    ::testing::Values(AddressCase{"https://store.linklight.example/review/100000001", false},
                      AddressCase{"https://store.linklight.example/search?maker=linklight", false},
                      AddressCase{"", false}, AddressCase{"https://", false}, AddressCase{"store.linklight.com/review", false},
                      AddressCase{"http://EXAMPLE.com/app", false}, AddressCase{"https://shop.example.org:8080/x", false},
                      AddressCase{"https://a.test/", false}, AddressCase{"http://localhost/", false},
                      AddressCase{"https://x.invalid", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"https://user@example.net/", false},
                      AddressCase{"https://play.google.com/store/apps/details?id=com.linklight.onestroke", true},
                      AddressCase{"https://apps.apple.com/app/id100000001", true},
                      AddressCase{"market://details?id=com.linklight.onestroke", true},
                      AddressCase{"itms-apps://itunes.apple.com/app/id100000001", true},
                      AddressCase{"https://examples.com/linklight", true}));

}  // namespace

// A real address in a run without a window reaches the device, which logs it and opens nothing.
TEST(StoreAddressHeadless, ARealAddressIsLoggedByTheDeviceAndNotOpened) {
    platform::SdlDevice device;
    device.headless = true;
    engine::LogCapture log;
    const std::string url = "https://play.google.com/store/apps/details?id=com.linklight.onestroke";
    EXPECT_TRUE(storeaddress::isReal(url));
    device.openUrl(url);
    EXPECT_TRUE(log.contains("device: no window, not opening " + url));
}
