// The services' settings file and the desktop's web opener: damaged or odd
// values keep the built-in settings with an error line; only http(s)
// addresses are opened.
#include <chrono>
#include <fstream>
#include <thread>

#include "content/services.h"
#include "core_test_support.h"
#include "platform/device.h"

namespace {
using namespace game_test;

// Loads settings files written into the test's own directory. The loader changes the one global
// settings object, so TearDown puts the built-in values back and each test starts from them.
class ServiceSettings : public Fresh {
  protected:
    std::filesystem::path write(const std::string& text) {
        std::filesystem::path p = dir / "services.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(p) << text;
        return p;
    }
    void TearDown() override {
        platform::settings() = {};
        Fresh::TearDown();
    }
};

TEST_F(ServiceSettings, TheRepositorysFileIsFoundAndRead) {
    std::filesystem::path file = content::find_service_settings();
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // Cleared first, so a non-empty identifier afterwards can only have come from the file.
    platform::settings().ads.rewardedAdId.clear();
    EXPECT_TRUE(content::load_service_settings(file));
    EXPECT_FALSE(platform::settings().ads.rewardedAdId.empty());
    EXPECT_FALSE(logged_error("services.json"));
}

TEST_F(ServiceSettings, MissingOrDamagedFilesKeepTheBuiltInSettings) {
    const platform::Settings defaults;
    // The first text breaks off in the middle of an object and cannot be parsed. The second is
    // valid JSON but an array, not the object the settings need. Both count as damaged.
    for (std::string text : {std::string("{\"web\": {\"store_page\": "), std::string("[1, 2]")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(content::load_service_settings(write(text)));
        EXPECT_EQ(platform::settings().store_page, defaults.store_page);
        EXPECT_TRUE(logged_error("damaged"));
    }
    // A missing file has an error line of its own, apart from the one for damaged content.
    EXPECT_FALSE(content::load_service_settings(dir / "nowhere.json"));
    EXPECT_TRUE(logged_error("Cannot read the services settings file"));
}

TEST_F(ServiceSettings, BadValuesAreRefusedOneByOne) {
    const platform::Settings defaults;
    // The load succeeds although six values are bad: each is refused alone and keeps its built-in
    // value, while the good ones beside it are taken. The bad ones are a non-web address, a number
    // for an identifier, a list for the placements, a path that climbs out of its directory, a
    // negative size and an excessive duration.
    EXPECT_TRUE(content::load_service_settings(write(R"json({
        "web": {"store_page": "javascript:alert(1)", "privacy_policy": "https://example.org/p"},
        "first_ad_service": {"rewardedAdId": 12, "bannerAdId": "unit-b", "placements": ["a"]},
        "analytics": {"file": "../../etc/passwd", "max_bytes": -5},
        "house_ads": {"rewarded_seconds": 1e9, "interstitial_seconds": 2}
    })json")));
    const platform::Settings& s = platform::settings();
    EXPECT_EQ(s.store_page, defaults.store_page);
    EXPECT_EQ(s.privacy_policy, "https://example.org/p");
    EXPECT_EQ(s.ads.rewardedAdId, defaults.ads.rewardedAdId);
    EXPECT_EQ(s.ads.bannerAdId, "unit-b");
    EXPECT_EQ(s.ads.placements, defaults.ads.placements);
    EXPECT_EQ(s.analytics.file, defaults.analytics.file);
    EXPECT_EQ(s.analytics.max_bytes, defaults.analytics.max_bytes);
    EXPECT_EQ(s.house_ads.rewarded_seconds, defaults.house_ads.rewarded_seconds);
    EXPECT_EQ(s.house_ads.interstitial_seconds, 2.f);
    // Each refusal must name its section and key, so that the wrong entry can be found in the
    // file.
    for (const char* key : {"web.store_page", "first_ad_service.rewardedAdId", "first_ad_service.placements",
                            "analytics.file", "analytics.max_bytes", "house_ads.rewarded_seconds"})
        EXPECT_TRUE(logged_error(key)) << key;
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://play.example.com/store?id=1&x=2", true},
                 {"http://example.org", true},
                 {"file:///etc/passwd", false},
                 {"https://", false},
                 {"https:///path", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--help", false},
                 {"-https://example.org", false},
                 {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::is_web_address(c.url), c.ok);
    }
    // The list may already hold addresses opened earlier in the same process, so the test compares
    // sizes instead of expecting an empty list.
    size_t before = platform::opened_urls().size();
    EXPECT_FALSE(platform::open_url("file:///etc/passwd"));
    EXPECT_EQ(platform::opened_urls().size(), before);
}

} // namespace

namespace {

// The opener receives the address as its one argument; no shell reads it.
TEST(WebAddress, TheDesktopOpenerGetsTheAddressAsOneArgument) {
    std::filesystem::path dir = game_test::make_temp_dir();
    ASSERT_FALSE(dir.empty());
    // The second file must never appear: it would be created only if a shell ran the command
    // inside the address.
    std::filesystem::path out = dir / "args.txt", pwned = dir / "pwned";
    {
        // The inner block closes the script before it is started. An executable still open for
        // writing cannot be run on Linux, and its text might not be flushed yet.
        std::ofstream opener(dir / "xdg-open");
        // The script writes the argument count and the first argument to a temporary name, then
        // renames it. The wait below therefore cannot see a half-written file.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \""
               << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* old_path = getenv("PATH");
    std::string saved = old_path ? old_path : "";
    // Placed in front so that this xdg-open is found before a real one. The old path stays behind
    // it because the script needs mv.
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
    // Holds a command substitution, backticks, quotes and an ampersand, all of which a shell would
    // act on. ${IFS} would give the shell a blank without a literal space, which the address check
    // refuses.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + pwned.string() + ");x=`id`&y='1'";
    // The opener is on for this one call only, so other tests do not start a browser.
    platform::set_url_opener_enabled(true);
    bool started = platform::open_url(url);
    platform::set_url_opener_enabled(false);
    // Restored before the ASSERT, which would otherwise leave the changed path behind for later
    // tests.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    // Waits at most 200 times 10 ms, about two seconds, and stops as soon as the renamed file is
    // there.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // the child runs on its own
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(pwned));
    // With an error code, a failed clean-up does not throw and cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
