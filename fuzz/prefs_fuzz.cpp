// The preference store opened on a file of any bytes: it starts (moving a damaged file aside),
// every value it reads is usable, and what is written afterwards is there after a restart.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data_dir.h"
#include "engine/prefs.h"

namespace fs = std::filesystem;

namespace {
fs::path g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory when the system offers it: every input opens, writes and reopens a store.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "roadside-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl;
    eng::set_data_dir(g_dir);
    std::atexit([] { fs::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Prefs::close();
    for (const auto& e : fs::directory_iterator(g_dir))
        fs::remove_all(e.path());
    std::ofstream(g_dir / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::Prefs::reopen();
    auto& prefs = eng::Prefs::get();
    for (const auto& e : prefs.entries())
        if (e.type == eng::Prefs::Entry::Float && !std::isfinite(e.f)) std::abort();
    (void)prefs.get_int("cash", 100);
    (void)prefs.get_float("gas", 200.f);
    (void)prefs.get_string("UserName");
    prefs.set_int("cash", 4321);
    prefs.set_float("gas", 12.5f);
    const bool on_disk = !prefs.file().empty();
    eng::Prefs::reopen();
    if (on_disk && (prefs.get_int("cash") != 4321 || prefs.get_float("gas") != 12.5f)) std::abort();
    eng::Prefs::close();
    return 0;
}
