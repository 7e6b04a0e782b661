// A damaged prefs.db opened by the store: it must be read safely or set aside, and the store must then
// take a write and give it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "platform/SqlitePreferences.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setQuiet(true);
    static const fs::path dir = fs::temp_directory_path() / ("linklight-fuzz-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.db", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        platform::SqlitePreferences prefs(dir.string());
        (void)prefs.getInt("levelPassed", 0);
        (void)prefs.getString("tipStart", "0");
        prefs.setInt("levelScore_3", 77);
        if (prefs.getInt("levelScore_3", 0) != 77) std::abort();
    }
    // What the store wrote must open again and hold the write.
    platform::SqlitePreferences again(dir.string());
    if (again.persistent() && again.getInt("levelScore_3", 0) != 77) std::abort();
    return 0;
}
