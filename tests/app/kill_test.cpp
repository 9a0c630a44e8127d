// The game is played and killed at random moments: level 2 through its own controls, again and
// again, and every third time the autoplay continued on the folder as the last run left it (from a
// random level to the last, on whatever stock and cash; a locked level is reached by playing the
// open ones first), with its purchases and deliveries. An autoplay that ends before its kill must
// have completed its levels. After every kill a new copy starts on the same data folder. Every value the game
// confirmed before it died (a `state` reply: cash, fuel, unlocked levels, stock) must still be
// there, no store or save may be damaged, and no temporary file may survive the restart.
// ROADSIDE_KILLS sets the number of kills (a few by default; `./run kill` runs many).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// What the game confirmed so far.
struct Ledger {
    int cash = 100;
    float gas = 200.f;
    int unlocked = 1;
    std::map<std::string, int> stock; // "id/type" -> amount
};

std::string stock_key(const Json& record) {
    return std::to_string(record.value("productID", -1)) + "/" +
           std::to_string(record.value("productType", -1));
}

// One level-2 play through the game's controls, with the progress read back at each step.
std::string play_level_2() {
    std::string car = R"(until cars.0.at_barrier timeout 40
aim @FuelNozzle
interact
until nozzle.used and nozzle.ready timeout 2
aim @CarTank
interact
until refueling.open timeout 2
press HUD/Refueling/RefuelingPanel/Fill
until not refueling.open timeout 30
release HUD/Refueling/RefuelingPanel/Fill
until nozzle.ready and not nozzle.used timeout 5
state progress
)";
    return "play 2\nuntil level.scenario == Level_1 timeout 2\nstate inventory\nstate progress\n"
           "until hud.active contains objectivesPopUp timeout 20\nclick HUD/objectivesPopUp/OK\n"
           "walk @FuelNozzle\n" +
           car + car + car + "until time_scale == 0 timeout 8\nstate progress\n";
}

struct Child {
    pid_t pid = -1;
    int out = -1;
};

// With `levels` ("A-B") the autoplay plays them; otherwise the console reads `input`.
Child start_game(const fs::path& data, const fs::path& input, unsigned seed, const std::string& levels = "") {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        dup2(in, 0), dup2(fds[1], 1), dup2(null, 2);
        close(fds[0]);
        std::string seed_text = std::to_string(seed);
        if (!levels.empty())
            execl(ROADSIDE_BINARY, ROADSIDE_BINARY, "--headless", "--autoplay", "--levels", levels.c_str(),
                  "--data-dir", data.c_str(), "--seed", seed_text.c_str(), static_cast<char*>(nullptr));
        else
            execl(ROADSIDE_BINARY, ROADSIDE_BINARY, "--headless", "--console", "--data-dir", data.c_str(),
                  "--seed", seed_text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads reply lines until the deadline (or the end of output); returns them.
std::vector<std::string> read_replies(int fd, Clock::time_point deadline, bool& ended) {
    std::vector<std::string> lines;
    std::string partial;
    char buf[8192];
    ended = false;
    for (;;) {
        int wait_ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (wait_ms <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            break;
        }
        partial.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = partial.find('\n')) != std::string::npos; partial.erase(0, nl + 1))
            lines.push_back(partial.substr(0, nl));
    }
    return lines;
}

// Drains what the dead process had already written: those replies were confirmed too.
void drain(int fd, std::vector<std::string>& lines) {
    bool ended = false;
    auto more = read_replies(fd, Clock::now() + std::chrono::seconds(5), ended);
    lines.insert(lines.end(), more.begin(), more.end());
}

// Applies the `state` replies (and the autoplay's "level N ...: cash A -> B, stock C -> D" lines)
// to the ledger; returns how many it took.
int confirm(const std::vector<std::string>& lines, Ledger& ledger) {
    int taken = 0;
    for (const std::string& line : lines) {
        int level = 0;
        long long cash_before = 0, cash_after = 0;
        double gas_before = 0, gas_after = 0;
        char scenario[64];
        if (std::sscanf(line.c_str(), "level %d %63s %*f s of game time, cash %lld -> %lld, stock %lf -> %lf",
                        &level, scenario, &cash_before, &cash_after, &gas_before, &gas_after) == 6) {
            ledger.cash = static_cast<int>(cash_after);
            ledger.gas = static_cast<float>(gas_after);
            ledger.unlocked = std::max(ledger.unlocked, level + 1);
            ++taken;
            continue;
        }
        Json r = Json::parse(line, nullptr, false);
        if (r.is_discarded() || r.value("cmd", "") != "state" || !r.value("ok", false)) continue;
        const Json& v = r["value"];
        if (v.is_object() && v.contains("cash") && v["cash"].is_number_integer()) {
            ledger.cash = v["cash"].get<int>();
            ledger.gas = v["gas"].get<float>();
            ledger.unlocked = v["unlocked_levels"].get<int>();
            ++taken;
        } else if (v.is_array()) {
            for (const Json& rec : v)
                ledger.stock[stock_key(rec)] = rec.value("amount", 0);
            ++taken;
        }
    }
    return taken;
}

std::vector<std::string> leftovers(const fs::path& data) {
    std::vector<std::string> bad;
    for (const auto& e : fs::directory_iterator(data)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".tmp-") != std::string::npos)
            bad.push_back(name);
    }
    return bad;
}

TEST(KillTest, NothingConfirmedIsLostWhenTheGameIsKilledAtRandomMoments) {
    const char* env = std::getenv("ROADSIDE_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 4;
    std::string tmpl = (fs::temp_directory_path() / "roadside-kill-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path root = tmpl, data = root / "data";
    std::mt19937 rng(std::random_device{}());
    Ledger ledger;
    double session_seconds = 6; // about the length of a whole session
    int confirmed_total = 0, sessions_done = 0, refills = 0, autoplays = 0, autoplays_completed = 0;

    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1) + " of " + std::to_string(kills));
        // Refill the station when a level might run dry; then two plays of level 2.
        // The autoplay buys fuel and spends cash after what it confirmed; its sessions are checked
        // for levels, stock, damage and leftovers.
        const bool autoplay = k % 3 == 2;
        bool refill = !autoplay && ledger.gas < 80.f;
        refills += refill;
        autoplays += autoplay;
        std::string session =
            (refill ? "setpref gas float 200\n" : "") + play_level_2() + play_level_2() + "quit\n";
        fs::path input = root / "session.txt";
        std::ofstream(input) << session;

        auto began = Clock::now();
        const double kill_at = std::uniform_real_distribution<double>(0.0, session_seconds)(rng);
        const std::string levels =
            autoplay ? std::to_string(std::uniform_int_distribution<int>(1, 12)(rng)) + "-12" : "";
        Child game = start_game(data, input, static_cast<unsigned>(rng()), levels);
        ASSERT_GT(game.pid, 0);
        bool ended = false;
        auto lines = read_replies(
            game.out,
            began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kill_at)),
            ended);
        kill(game.pid, SIGKILL);
        drain(game.out, lines);
        close(game.out);
        int status = 0;
        waitpid(game.pid, &status, 0);
        // The kill window follows the length of a whole session (slower on a loaded machine): it
        // widens while sessions are cut short and shrinks to a session that ended by itself.
        if (ended) {
            ++sessions_done;
            bool completed = false;
            for (const std::string& line : lines)
                completed = completed || (line.find("autoplay: levels ") == 0 &&
                                          line.find(" to 12 completed") != std::string::npos);
            autoplays_completed += autoplay && completed;
            if (autoplay) {
                std::string said;
                for (const std::string& line : lines)
                    said += line + "\n";
                EXPECT_TRUE(completed && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "the autoplay of levels " << levels << " failed on the folder the last run left:\n"
                    << said;
            }
            session_seconds =
                std::max(3.0, std::chrono::duration<double>(Clock::now() - began).count() * 1.1);
        } else {
            session_seconds = std::min(120.0, session_seconds * 1.15);
        }
        const Ledger before = ledger;
        confirmed_total += confirm(lines, ledger);

        // A new copy on the same folder: what was confirmed must be there.
        fs::path check = root / "check.txt";
        std::ofstream(check) << "state progress\nquit\n";
        Child reader = start_game(data, check, 1);
        ASSERT_GT(reader.pid, 0);
        auto replies = read_replies(reader.out, Clock::now() + std::chrono::seconds(60), ended);
        close(reader.out);
        waitpid(reader.pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restarted game failed";
        ASSERT_GE(replies.size(), 1u);
        Json progress = Json::parse(replies[0])["value"];
        ASSERT_TRUE(progress.is_object()) << replies[0];
        // The save file as the next level start reads it: whole, and holding what was confirmed.
        Json stock = Json::array();
        if (fs::exists(data / "save.JSON")) {
            std::ifstream in(data / "save.JSON");
            stock = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
            ASSERT_TRUE(stock.is_array()) << "the save file is damaged";
        }
        if (!autoplay) {
            EXPECT_GE(progress["cash"].get<int>(), ledger.cash) << "confirmed cash was lost";
        }
        EXPECT_GE(progress["unlocked_levels"].get<int>(), ledger.unlocked) << "a confirmed unlock was lost";
        if (!refill && !autoplay) {
            EXPECT_LE(progress["gas"].get<float>(), ledger.gas + 1e-3f) << "fuel sold came back";
        }
        for (const Json& rec : stock) {
            if (ledger.stock.contains(stock_key(rec))) {
                EXPECT_GE(rec.value("amount", 0), ledger.stock[stock_key(rec)]) << "confirmed stock was lost";
            }
        }
        for (const auto& [key, amount] : ledger.stock) {
            bool present = false;
            for (const Json& rec : stock)
                present = present || stock_key(rec) == key;
            EXPECT_TRUE(present || amount == 0) << "a confirmed stock record " << key << " is gone";
        }
        EXPECT_EQ(leftovers(data), std::vector<std::string>{}) << "damaged or temporary files remain";
        if (!autoplay) {
            EXPECT_GE(ledger.cash, before.cash);
        }
        // The restarted copy's values are the ones confirmed from now on.
        confirm(replies, ledger);
        for (const Json& rec : stock)
            ledger.stock[stock_key(rec)] = rec.value("amount", 0);
        if (testing::Test::HasFailure()) break;
    }
    std::cout << "[ kill test ] " << kills << " kills, " << confirmed_total << " confirmed states, "
              << sessions_done << " sessions ended before their kill, " << autoplays << " autoplay sessions ("
              << autoplays_completed << " played to the end), " << refills << " refills, final cash "
              << ledger.cash << ", last kill window " << session_seconds << " s\n";
    fs::remove_all(root);
}

} // namespace
