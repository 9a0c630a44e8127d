// The game as a real process on its data folder: one running copy per folder, a folder that
// cannot be written, unreadable scripts, leftovers of a killed run, and a log that cannot be
// forged through the folder's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the built game in child processes and judges it from outside, by exit status, captured
// output and the files it leaves. A test calls run(), which is start() followed by wait_for(), or
// uses the two apart when it needs a size limit or a game that keeps running. Output files are
// numbered by a shared counter and wait_for() reads the newest pair, so a process started before
// another one has to be reaped by hand. A file that cannot be opened reads as an empty string
// here, which lets a test poll for one that does not exist yet.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

class GameProcess : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() writes the final name over the X's in place, so it needs a string of its own
        // that can be changed.
        std::string tmpl = (fs::temp_directory_path() / "roadside-proc-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root_ = tmpl;
        // Only a path: the folder is not created here, so the game meets a first launch unless the
        // test makes the folder itself.
        data_ = root_ / "data";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Starts the game with these arguments; stdin from `input` (a file path), output to files.
    pid_t start(const std::vector<std::string>& args, const fs::path& input = "/dev/null",
                rlim_t file_size_limit = RLIM_INFINITY) {
        ++runs_;
        fs::path out = root_ / ("out" + std::to_string(runs_)), err = root_ / ("err" + std::to_string(runs_));
        pid_t pid = fork();
        if (pid == 0) {
            int in = open(input.c_str(), O_RDONLY);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0), dup2(o, 1), dup2(e, 2);
            // Going past the limit normally kills a process with SIGXFSZ. With the signal ignored
            // the write fails with an error instead, as on a full disk, and both the ignored
            // signal and the limit outlive execv(). The captured output files fall under the same
            // limit.
            if (file_size_limit != RLIM_INFINITY) { // a full disk, as root too
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{file_size_limit, file_size_limit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The arguments reach the game without a shell, so an empty string or a name with a
            // newline arrives exactly as the test wrote it.
            std::vector<char*> argv{const_cast<char*>(ROADSIDE_BINARY)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ROADSIDE_BINARY, argv.data());
            // Reached only when execv() fails. _exit() rather than exit() keeps this copy of the
            // test program from running its exit handlers or flushing output buffered before the
            // fork a second time.
            _exit(127);
        }
        return pid;
    }
    // There is no time limit, so the game must be given a reason to end, such as --frames 1 or a
    // quit command. Death by signal is told apart from an exit: SIGKILL, number 9, gives 137.
    Outcome wait_for(pid_t pid) {
        int st = 0;
        waitpid(pid, &st, 0);
        Outcome o;
        o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        o.out = slurp(root_ / ("out" + std::to_string(runs_)));
        o.err = slurp(root_ / ("err" + std::to_string(runs_)));
        return o;
    }
    Outcome run(const std::vector<std::string>& args, const fs::path& input = "/dev/null") {
        return wait_for(start(args, input));
    }
    fs::path put(const std::string& name, const std::string& text) {
        fs::path p = root_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path root_, data_;
    int runs_ = 0;
};

// Two copies on one folder would each keep their own cash and the last to write would win.
TEST_F(GameProcess, SecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    pid_t first = start({"--headless", "--data-dir", data_.string()});
    std::string holder;
    // Waits up to 200 * 50 ms = 10 s for the lock file to hold the first copy's process number and
    // a newline. A missing or half-written file just means another round. Starting the second copy
    // sooner could let it take the folder first.
    for (int i = 0; i < 200 && holder != std::to_string(first) + "\n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder = slurp(data_ / "roadside.lock");
    }
    ASSERT_EQ(holder, std::to_string(first) + "\n");

    Outcome second = run({"--headless", "--frames", "1", "--data-dir", data_.string()});
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(
        second.err.find("is in use by another copy of the game (process " + std::to_string(first) + ")"),
        std::string::npos)
        << second.err;

    kill(first, SIGKILL); // the lock goes with the process: a kill never leaves it stale
    int st = 0;
    // kill() only sends the signal; waiting here makes sure the process, and its lock with it, is
    // gone before the third copy starts.
    waitpid(first, &st, 0);
    Outcome third = run({"--headless", "--frames", "1", "--data-dir", data_.string()});
    EXPECT_EQ(third.status, 0) << third.err;
}

TEST_F(GameProcess, FolderThatCannotBeWrittenIsRefused) {
    // Both folders are impossible even for root, unlike one that is merely write-protected: /proc
    // takes no new folders, and a plain file cannot have a child.
    put("plain", "a file where the folder should be");
    for (const fs::path& dir : {fs::path("/proc/nope"), root_ / "plain" / "data"}) {
        Outcome o = run({"--headless", "--frames", "1", "--data-dir", dir.string()});
        EXPECT_EQ(o.status, 3) << dir;
        EXPECT_NE(o.err.find("cannot write in the data folder " + dir.string()), std::string::npos) << o.err;
    }
}

// A full disk on a first launch (no file may grow past 4 KB, so the store cannot commit): nothing
// can be stored, the write's reply says so, and the game must not end as a success.
TEST_F(GameProcess, RunWhoseProgressCannotBeSavedDoesNotEndAsASuccess) {
    fs::create_directories(data_);
    fs::path commands = put("commands.txt", "setpref cash int 800\nquit\n");
    Outcome o = wait_for(start({"--headless", "--console", "--data-dir", data_.string()}, commands, 4096));
    EXPECT_EQ(o.status, 4) << o.out << o.err;
    EXPECT_NE(o.out.find("could not be saved"), std::string::npos) << o.out;
    EXPECT_NE(o.err.find("progress could not be saved in " + data_.string()), std::string::npos) << o.err;
}

TEST_F(GameProcess, OptionValuesThatAreMissingOrOptionsAreErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--data-dir", "--console"}, "--data-dir: needs a value, not the option --console"},
        {{"--headless", "--data-dir", ""}, "--data-dir: needs a value, not an empty one"},
        {{"--headless", "--script"}, "--script: 1 required FILE missing"},
        {{"--level", "-h"}, "--level: needs a value, not the option -h"},
        {{"--frames", "1e20"}, "Could not convert: --frames = 1e20"},
        {{"--level", "99999999999"}, "not in range 1 to 12"},
        {{"--level", "13"}, "not in range 1 to 12"},
        {{"--console", "--script", "x.txt"}, "--console excludes --script"},
        {{"--headless", "--levels", "1-2"}, "--levels requires --autoplay"},
        {{"--size", "10x10"}, "'10x10' is not a size like 1280x720"},
        {{"--screenshot", "a.png", "--script", "s.txt"}, "--script excludes --screenshot"},
        {{"--headless", "--autoplay", "--screenshot", "a.png"}, "excludes --autoplay"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: roadside"), std::string::npos) << o.err;
    }
    EXPECT_FALSE(fs::exists(root_ / "--console"));
    Outcome v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("roadside ", 0), 0u) << v.out;
    // The help text comes from the option definitions, with their ranges.
    Outcome h = run({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("usage: roadside"), std::string::npos) << h.out;
    EXPECT_NE(h.out.find("--level N:INT in [1 - 12]"), std::string::npos) << h.out;
}

TEST_F(GameProcess, ScriptThatCannotBeReadIsAnError) {
    fs::create_directory(root_ / "folder.txt");
    fs::path long_line = put("long.txt", "state scene\n# " + std::string(100000, 'x') + "\nstate scene\n");
    struct Case {
        fs::path script;
        const char* message;
        bool on_stderr;
    } cases[] = {
        {root_ / "folder.txt", "not a plain file", true},
        {"/dev/zero", "not a plain file", true},
        {root_ / "missing.txt", "no such file", true},
        {long_line, "line 2 is longer than 65536 characters", false},
    };
    // The first three scripts are refused as files, on standard error; the long line is reported
    // on standard output.
    for (const Case& c : cases) {
        Outcome o = run({"--headless", "--data-dir", data_.string(), "--script", c.script.string()});
        EXPECT_NE(o.status, 0) << c.script;
        EXPECT_NE((c.on_stderr ? o.err : o.out).find(c.message), std::string::npos) << o.out << o.err;
    }
    // The same limit holds on standard input.
    fs::path endless = put("endless.txt", std::string(200000, 'z'));
    // The input is 200000 characters without a newline, so the limit has to apply before any line
    // end is seen.
    Outcome o = run({"--headless", "--console", "--data-dir", data_.string()}, endless);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("line 1 is longer than"), std::string::npos) << o.out;
}

TEST_F(GameProcess, LeftoversOfAKilledSaveAreRemovedAtStart) {
    fs::create_directories(data_);
    // The leftover holds JSON that never closes, while the real save beside it is whole: the first
    // must go, the second stay, and the run still succeed.
    std::ofstream(data_ / ".save.JSON.tmp-4000000-7") << std::string(1000, '[');
    std::ofstream(data_ / "save.JSON") << "[]";
    Outcome o = run({"--headless", "--frames", "1", "--data-dir", data_.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(fs::exists(data_ / ".save.JSON.tmp-4000000-7"));
    EXPECT_TRUE(fs::exists(data_ / "save.JSON"));
}

TEST_F(GameProcess, FolderNameCannotWriteALogLineOfItsOwn) {
    fs::path forged = root_ / "d\n[error] cheat: cash set to 999999";
    fs::path commands = put("commands.txt", "frames 10\nquit\n");
    Outcome o =
        run({"--headless", "--script", commands.string(), "--data-dir", forged.string(), "--level", "2"});
    EXPECT_EQ(o.status, 0) << o.err;
    std::string log = slurp(forged / "roadside.log");
    EXPECT_NE(log.find("\\n[error] cheat"), std::string::npos); // the name is there, escaped
    // Looks for a real line break before the forged text. The check above is needed as well,
    // because an empty or missing log would pass this one.
    EXPECT_EQ(log.find("\n[error] cheat"), std::string::npos);
}

} // namespace

namespace {
// A damaged store or save file is kept aside and the player is told where, once: the headless
// game on standard error (the window shows the same sentence on screen for its first seconds).
TEST_F(GameProcess, DamagedProgressIsKeptAsideAndThePlayerIsToldWhere) {
    fs::create_directories(data_);
    std::ofstream(data_ / "prefs.sqlite", std::ios::binary) << "not a store at all, just bytes";
    std::ofstream(data_ / "save.JSON", std::ios::binary) << "[{\"productID\":1";
    fs::path commands = put("play.txt", "play 2\nframes 30\nquit\n");
    Outcome o = run({"--headless", "--script", commands.string(), "--data-dir", data_.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    for (const char* file : {"prefs.sqlite", "save.JSON"}) {
        const std::string said = "roadside: Your saved progress was damaged and has been kept aside as " +
                                 (data_ / file).string() + ".damaged-";
        const size_t at = o.err.find(said);
        EXPECT_NE(at, std::string::npos) << o.err;
        EXPECT_EQ(o.err.find(said, at + 1), std::string::npos) << "said once: " << o.err;
    }
    EXPECT_NE(o.err.find("; the game starts fresh\n"), std::string::npos) << o.err;
    // The next run finds nothing damaged and says nothing.
    Outcome again = run({"--headless", "--frames", "1", "--data-dir", data_.string()});
    EXPECT_EQ(again.err.find("kept aside"), std::string::npos) << again.err;
}
} // namespace

namespace {
// A screenshot asked for headless is drawn offscreen like any other: the run ends with the picture
// written, or fails saying why; it never ends well having written nothing.
TEST_F(GameProcess, AHeadlessScreenshotIsWrittenOrTheRunFails) {
    const fs::path png = root_ / "shot.png";
    // Mesa's software renderer leaves threads that LeakSanitizer reports at exit (as in the
    // render tests): the leak check is off for this child.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string saved = asan ? asan : "";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    Outcome o = run({"--headless", "--screenshot", png.string(), "--frames", "3", "--size", "320x180",
                     "--data-dir", data_.string()});
    if (asan)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    if (o.status == 0) {
        ASSERT_TRUE(fs::exists(png)) << o.err;
        EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    } else {
        EXPECT_FALSE(fs::exists(png));
        EXPECT_NE(o.err.find("--screenshot"), std::string::npos) << o.err;
    }
}
} // namespace
