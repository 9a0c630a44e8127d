/*
 * Exercises the engine's file functions on real temporary folders: whole writes and reads, writes
 * that fail and keep the old file, leftover temporaries, damaged files moved aside, and the choice
 * of data folder. FilesTest makes a fresh folder the data folder before a test, so relative names
 * given to eng resolve there, while slurp, put and names_in look at the disk without going through
 * the engine. The data folder is shared by the whole process, so whatever sets it must clear it
 * again before the folder goes away.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir() {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string, and after success tmpl holds the real path. Failure gives an empty path, which
    // callers assert on.
    std::string tmpl = (fs::temp_directory_path() / "roadside-files-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

std::string slurp(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so a test that cares about existence
    // must check it separately.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is flushed before the
    // caller's next line. An existing file is truncated.
    std::ofstream(p, std::ios::binary) << text;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    // Hidden files and subfolders are listed too, which is how a leftover dot-named temporary
    // shows up in the comparisons.
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = make_temp_dir();
        // A fatal failure here skips the test body, so no test runs with an empty path, which
        // would mean "no override" to set_data_dir.
        ASSERT_FALSE(dir_.empty());
        eng::set_data_dir(dir_);
    }
    void TearDown() override {
        eng::set_data_dir({});
        std::error_code ec;
        // ReadOnlyFolderKeepsTheOldContent takes away write permission; without giving it back,
        // remove_all could not delete the entries. The error_code overloads keep teardown from
        // throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FilesTest, WrittenTextReadsBackWhole) {
    std::string every_byte;
    // 7 and 256 share no factor, so the values 0, 7, 14, ... pass through all 256 bytes in each
    // run of 256, zero and line-ending bytes included. Any text-mode translation or stop at a zero
    // byte would show.
    for (int i = 0; i < (1 << 20); ++i)
        every_byte.push_back(static_cast<char>(i * 7 % 256));
    const std::string contents[] = {"[{\"productID\":0,\"productType\":0,\"amount\":5}]", every_byte, "",
                                    "short"}; // shorter after longer: nothing of the old file may remain
    for (const std::string& text : contents) {
        ASSERT_TRUE(eng::write_text("save.JSON", text));
        EXPECT_EQ(slurp(dir_ / "save.JSON"), text); // relative paths live in the data folder
        // For the empty text this also demands an optional that holds "", since nullopt does not
        // compare equal to it.
        EXPECT_EQ(eng::read_text("save.JSON"), text);
    }
    ASSERT_TRUE(eng::write_text(dir_ / "absolute.txt", "abc"));
    EXPECT_EQ(eng::read_text(dir_ / "absolute.txt"), "abc");
    EXPECT_TRUE(eng::file_exists("save.JSON"));
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"absolute.txt", "save.JSON"})); // no temporary left
}

TEST_F(FilesTest, MissingFileIsNothingAndNoError) {
    // Taken before the calls, so that since(seq) covers just what they log.
    uint64_t seq = eng::log::last_seq();
    EXPECT_EQ(eng::read_text("save.JSON"), std::nullopt);
    EXPECT_FALSE(eng::file_exists("save.JSON"));
    fs::create_directory(dir_ / "folder");
    EXPECT_FALSE(eng::file_exists("folder"));
    EXPECT_TRUE(eng::log::since(seq).empty());
}

TEST_F(FilesTest, WriteThatCannotStartFailsWithAnError) {
    // A regular file sits where the path needs a folder, so the write cannot even begin. The log
    // must name the full path although a relative one was passed.
    put(dir_ / "plain", "a file, not a folder");
    uint64_t seq = eng::log::last_seq();
    EXPECT_FALSE(eng::write_text("plain/save.JSON", "x"));
    EXPECT_TRUE(eng::log::contains_since(seq, (dir_ / "plain" / "save.JSON").string()));
    EXPECT_EQ(slurp(dir_ / "plain"), "a file, not a folder");
}

// The write dies half-way (the file size limit hits, as a full disk would); this works as root too.
TEST_F(FilesTest, WriteFailingHalfWayKeepsTheOldContent) {
    put(dir_ / "save.JSON", "old content");
    // The limit is set in a child process because a lowered hard limit cannot be raised again
    // without privilege.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal kills the process. Ignored, it turns into a failed write call,
        // which write_text can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool ok = eng::write_text("save.JSON", std::string(1 << 20, 'x'));
        // _exit leaves without running the parent's test clean-up a second time. The exit code is
        // 0 when write_text failed as expected.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "write_text reported success";
    EXPECT_EQ(slurp(dir_ / "save.JSON"), "old content");
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"save.JSON"}));
}

// A write that fails (the file size limit stands in for a full disk) is kept: reads return it and
// the next write, of any file, or a retry puts it on disk.
TEST_F(FilesTest, FailedWriteIsKeptAndRedoneLater) {
    put(dir_ / "save.JSON", "old content");
    // 65536 bytes against a limit of 16, so the write cannot complete. It runs in this process
    // because the kept content must still be there for the later checks.
    const std::string big(1 << 16, 'x');
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit drops; keeping the hard one lets the old value be put back.
    rlimit tiny{16, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    // Results are stored and checked after the limit is lifted, so that a test report going to a
    // file is not cut off as well.
    bool wrote = eng::write_text("save.JSON", big);
    bool retried = eng::retry_file_writes();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(retried);
    EXPECT_TRUE(eng::pending_file_writes());
    EXPECT_EQ(slurp(dir_ / "save.JSON"), "old content");
    // Comparing inside EXPECT_TRUE avoids printing 64 KiB of text on failure.
    EXPECT_TRUE(eng::read_text("save.JSON") == big);
    EXPECT_TRUE(eng::write_text("other.txt", "x"));
    EXPECT_FALSE(eng::pending_file_writes());
    EXPECT_TRUE(slurp(dir_ / "save.JSON") == big);
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"other.txt", "save.JSON"}));
}

TEST_F(FilesTest, TemporaryFilesOfCutShortWritesAreRemoved) {
    // Temporary names are a dot, the file name, ".tmp-", a process id and a number. One with the
    // running process's id must survive, as its write may still be under way.
    const std::string own = ".save.JSON.tmp-" + std::to_string(getpid()) + "-0";
    for (const char* name : {".save.JSON.tmp-4000000-3", ".save.JSON.tmp-1-12", "save.JSON", "notes.tmp-1-1",
                             ".save.JSON.tmp-x-1"})
        put(dir_ / name, "x");
    put(dir_ / own, "being written by this process");
    fs::create_directory(dir_ / ".folder.tmp-1-1");
    // The two removed are those ending in 4000000-3 and 1-12. The others stay: no leading dot, an
    // id that is not a number, this process's own id, or a folder.
    EXPECT_EQ(eng::remove_stale_temp_files(dir_), 2);
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"save.JSON", "notes.tmp-1-1", ".save.JSON.tmp-x-1", own,
                                                     ".folder.tmp-1-1"}));
}

TEST_F(FilesTest, ReadOnlyFolderKeepsTheOldContent) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    put(dir_ / "save.JSON", "old content");
    // The file itself stays writable, so overwriting it in place would succeed; the expected
    // failure comes from needing to change the folder's entries.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(eng::write_text("save.JSON", "new"));
    EXPECT_EQ(slurp(dir_ / "save.JSON"), "old content");
}

TEST_F(FilesTest, MoveAsideKeepsEveryDamagedCopy) {
    // The fields have fixed width and run from year to second, so comparing the strings compares
    // the times.
    auto stamp = [] {
        std::time_t t = std::time(nullptr);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
        return std::string(buf);
    };
    const std::regex name(R"(save\.JSON\.damaged-(\d{8}-\d{6})(-\d+)?)");
    std::set<fs::path> kept_files;
    for (int i = 0; i < 3; ++i) { // the same second, usually: the copies must not overwrite each other
        put(dir_ / "save.JSON", "copy " + std::to_string(i));
        uint64_t seq = eng::log::last_seq();
        // Stamps on both sides of the move keep the check valid when the second changes in
        // between.
        std::string before = stamp();
        fs::path kept;
        ASSERT_TRUE(eng::move_aside("save.JSON", "does not parse", kept));
        std::string after = stamp();
        EXPECT_FALSE(fs::exists(dir_ / "save.JSON"));
        EXPECT_EQ(slurp(kept), "copy " + std::to_string(i));
        std::smatch m;
        std::string file = kept.filename().string();
        ASSERT_TRUE(std::regex_match(file, m, name)) << file;
        EXPECT_LE(before, m[1].str()); // UTC time of the move
        EXPECT_GE(after, m[1].str());
        bool named_both = false;
        // One error line has to carry the old path, the new path and the reason together.
        for (const auto& line : eng::log::since(seq))
            named_both |= line.level == eng::log::Level::Error &&
                          line.text.find((dir_ / "save.JSON").string()) != std::string::npos &&
                          line.text.find(kept.string()) != std::string::npos &&
                          line.text.find("does not parse") != std::string::npos;
        EXPECT_TRUE(named_both);
        kept_files.insert(kept);
    }
    // A reused name would collapse in the set and leave fewer than three.
    EXPECT_EQ(kept_files.size(), 3u);
    EXPECT_FALSE(eng::move_aside("save.JSON", "gone"));
}

// Sets environment variables for one test and restores them afterwards.
class EnvGuard {
  public:
    void set(const char* name, const char* value) {
        // Just the first call for a name saves it; a later one would record a value the test
        // itself had set.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because setenv may invalidate the pointer from getenv. nullopt
            // records "was unset", which differs from an empty value.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDir, ResolvesOverrideThenEnvironmentThenHome) {
    fs::path root = make_temp_dir();
    ASSERT_FALSE(root.empty());
    std::string home = (root / "home").string(), own = (root / "own").string(), xdg = (root / "xdg").string();
    struct Case {
        const char* roadside;
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {own.c_str(), xdg.c_str(), own},
        {nullptr, xdg.c_str(), root / "xdg" / "roadside"},
        {"", xdg.c_str(), root / "xdg" / "roadside"},                   // empty counts as unset
        {nullptr, "relative/xdg", root / "home/.local/share/roadside"}, // must be absolute to count
        {nullptr, nullptr, root / "home/.local/share/roadside"},
    };
    {
        // The inner scope restores the environment before the folders are deleted.
        EnvGuard env;
        env.set("HOME", home.c_str());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected.string());
            env.set("ROADSIDE_DATA_DIR", c.roadside);
            env.set("XDG_DATA_HOME", c.xdg);
            // Clearing the override makes the next data_dir() resolve afresh; otherwise each case
            // would see the first one's answer.
            eng::set_data_dir({});
            EXPECT_EQ(eng::data_dir(), c.expected);
            EXPECT_TRUE(fs::is_directory(c.expected));
        }
        // Resolved once: the environment changing later does not move the folder.
        env.set("ROADSIDE_DATA_DIR", own.c_str());
        EXPECT_EQ(eng::data_dir(), root / "home/.local/share/roadside");

        // ROADSIDE_DATA_DIR still names another folder here, so this shows that an explicit folder
        // wins over the environment.
        eng::set_data_dir(root / "cli");
        EXPECT_EQ(eng::data_dir(), root / "cli");
        EXPECT_TRUE(fs::is_directory(root / "cli"));
        eng::set_data_dir({});
    }
    fs::remove_all(root);
}

} // namespace
