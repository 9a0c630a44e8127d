// Progress written by one run of the game is there in the next run: two real
// processes share a data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Runs the commands in a fresh game process and returns what it wrote to stdout. pclose waits for
// that process to end, so its shutdown is over before the next run starts. If popen fails, the
// result is an empty string.
std::string run_console(const std::filesystem::path& data, const std::string& commands) {
    auto script = data / "commands.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // shell opens it.
    std::ofstream(script) << commands;
    std::string cmd = std::string(ROADSIDE_BINARY) + " --headless --console --data-dir '" + data.string() +
                      "' < '" + script.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(Restart, PreferencesWrittenInOneRunAreReadInTheNext) {
    // The process id keeps simultaneous test runs apart; ids get reused, so an old folder is
    // removed first.
    auto data = std::filesystem::temp_directory_path() / ("roadside-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    run_console(
        data,
        "setpref cash int 4321\nsetpref MusicLevel float 0.25\nsetpref UserName string \"Ann B\"\nquit\n");
    std::string out = run_console(data, "prefs\nquit\n");
    // Only the reply to prefs is parsed, because further output would make the JSON invalid.
    auto first_line = out.substr(0, out.find('\n'));
    auto reply = nlohmann::json::parse(first_line);
    ASSERT_TRUE(reply["ok"].get<bool>()) << out;
    EXPECT_EQ(reply["prefs"]["cash"]["value"], 4321);
    EXPECT_FLOAT_EQ(reply["prefs"]["MusicLevel"]["value"].get<float>(), 0.25f);
    EXPECT_EQ(reply["prefs"]["UserName"]["value"], "Ann B");
    std::filesystem::remove_all(data);
}

} // namespace
