/*
 * Checks the preference store through its public interface, with a temporary data folder made
 * afresh for each test. A typical test writes through the shared Prefs instance, calls
 * Prefs::reopen() to stand in for a restart, and compares what is read back. Others make writes
 * fail, kill a writing process, damage the file or take away write permission, and look at the
 * logged lines as well as the values. The data folder and the open store are process-wide state,
 * so the folder is set before reopen(), and the store is closed before its folder is deleted.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

// mkdtemp overwrites the six X characters in place, so the template must be a writable string, and
// it holds the real folder name afterwards. On failure the result is an empty path, which SetUp
// checks.
fs::path make_temp_dir() {
    std::string tmpl = (fs::temp_directory_path() / "roadside-prefs-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that dies at the end of the statement, so the bytes are flushed and
// the file closed before the caller goes on. Earlier content is replaced.
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class PrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = make_temp_dir();
        // A fatal failure here makes googletest skip the test body, so no test goes on without its
        // own folder.
        ASSERT_FALSE(dir_.empty());
        eng::set_data_dir(dir_);
        Prefs::reopen();
    }
    void TearDown() override {
        Prefs::close();
        eng::set_data_dir({});
        std::error_code ec;
        // ReadOnlyFolderKeepsSavedValuesReadable takes write permission away, and without it the
        // entries of the folder cannot be deleted. The error_code overloads keep a failed cleanup
        // from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Looks the instance up at each use, so the tests need not hold a reference across a reopen().
    static Prefs& prefs() { return Prefs::get(); }
    fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    prefs().set_int("cash", 100);
    prefs().set_int("cash", -50); // the last write wins
    prefs().set_float("gas", 187.5f);
    prefs().set_string("UserName", "Ali");
    prefs().set_int("HandClicked", 1);
    prefs().delete_key("HandClicked");
    Prefs::reopen();
    // The fallback differs from the stored value here and in the next line, so a lost key cannot
    // pass for a saved one. 187.5 is exact in binary, which allows a plain comparison.
    EXPECT_EQ(prefs().get_int("cash", 100), -50);
    EXPECT_EQ(prefs().get_float("gas", 200.f), 187.5f);
    EXPECT_EQ(prefs().get_string("UserName"), "Ali");
    EXPECT_FALSE(prefs().has_key("HandClicked"));
    EXPECT_EQ(prefs().file(), dir_ / "prefs.sqlite");

    std::vector<Prefs::Entry> e = prefs().entries();
    // Three entries and not four: the deleted key must leave no row behind.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].key, "UserName"); // byte order: capitals first
    EXPECT_EQ(e[0].type, Prefs::Entry::String);
    EXPECT_EQ(e[0].s, "Ali");
    EXPECT_EQ(e[1].key, "cash");
    EXPECT_EQ(e[1].type, Prefs::Entry::Int);
    EXPECT_EQ(e[1].i, -50);
    EXPECT_EQ(e[2].key, "gas");
    EXPECT_EQ(e[2].type, Prefs::Entry::Float);
    EXPECT_EQ(e[2].f, 187.5f);
}

// Floats are compared as bit patterns, because 0 and -0 are equal under == and a lost sign would
// go unnoticed.
TEST_F(PrefsTest, ValuesComeBackExactly) {
    const uint32_t float_bits[] = {
        0x00000000,
        0x80000000, // 0 and -0
        0x00000001,
        0x807FFFFF, // smallest and largest-negative denormals
        0x00800000,
        0x7F7FFFFF,
        0xFF7FFFFF, // FLT_MIN, FLT_MAX, -FLT_MAX
        std::bit_cast<uint32_t>(0.1f),
        std::bit_cast<uint32_t>(200.f),
    };
    const int ints[] = {0, -1, 1, INT_MIN, INT_MAX, 100};
    // Whole phrases are appended until the size reaches 1 MiB, so the text never ends in the
    // middle of a UTF-8 sequence.
    std::string big;
    while (big.size() < (1u << 20))
        big += "Zapfsäule ⛽ ";
    // Quotes, semicolons and parameter markers would break a store that pasted values into its SQL
    // text. The string with a nul needs its explicit length of 10 (3 + 1 + 6), since the
    // constructor would otherwise stop at the nul.
    const std::string strings[] = {
        "",
        "Zapfsäule ⛽ 日本語 🚗",
        "'); DROP TABLE prefs;--",
        "Robert'); DROP TABLE x;--",
        "\"double\" 'single' `back` \\ ;",
        "?1 ?2 :name @at $dollar %s %n",
        std::string("nul\0inside", 10),
        big,
    };
    auto write_all = [&] {
        for (size_t k = 0; k < std::size(float_bits); ++k)
            prefs().set_float("f" + std::to_string(k), std::bit_cast<float>(float_bits[k]));
        for (size_t k = 0; k < std::size(ints); ++k)
            prefs().set_int("i" + std::to_string(k), ints[k]);
        for (size_t k = 0; k < std::size(strings); ++k) {
            prefs().set_string("s" + std::to_string(k), strings[k]);
            // The short strings double as keys, with their index as the value, so keys get the
            // same hard characters as values. The size test leaves out the 1 MiB string.
            if (strings[k].size() < 100) prefs().set_int(strings[k], static_cast<int>(k)); // as keys
        }
    };
    auto check_all = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t k = 0; k < std::size(float_bits); ++k)
            EXPECT_EQ(std::bit_cast<uint32_t>(prefs().get_float("f" + std::to_string(k))), float_bits[k])
                << k;
        // 7 is not among the stored ints, so a missing key fails the check. The fallbacks
        // "default" and -1 below serve the same purpose.
        for (size_t k = 0; k < std::size(ints); ++k)
            EXPECT_EQ(prefs().get_int("i" + std::to_string(k), 7), ints[k]);
        for (size_t k = 0; k < std::size(strings); ++k) {
            EXPECT_EQ(prefs().get_string("s" + std::to_string(k), "default"), strings[k]) << k;
            if (strings[k].size() < 100) {
                EXPECT_EQ(prefs().get_int(strings[k], -1), static_cast<int>(k)) << k;
            }
        }
    };
    write_all();
    // The first check reads from the instance that did the writing, the second from a store opened
    // again, and the third from one opened after an explicit flush.
    check_all("before the restart");
    Prefs::reopen();
    check_all("after the restart");
    prefs().flush();
    Prefs::reopen();
    check_all("after a flush and restart");
}

// A damaged store may hold a NaN or an infinity (a fuel stock that never runs out): such a value
// reads as the default, and the error line names the key.
TEST_F(PrefsTest, StoredFloatThatIsNotFiniteReadsAsTheDefault) {
    // The first two patterns are the infinities, the last two are NaNs that differ in sign and
    // payload.
    const uint32_t bits[] = {0x7F800000, 0xFF800000, 0x7FC00001, 0xFFC12345};
    for (size_t k = 0; k < std::size(bits); ++k)
        prefs().set_float("gas" + std::to_string(k), std::bit_cast<float>(bits[k]));
    prefs().set_float("fine", 2.5f);
    // Taken after the writes and before the reopen, so the lines searched below come from loading
    // or reading the values, not from storing them.
    uint64_t seq = eng::log::last_seq();
    Prefs::reopen();
    for (size_t k = 0; k < std::size(bits); ++k) {
        std::string key = "gas" + std::to_string(k);
        EXPECT_EQ(prefs().get_float(key, 200.f), 200.f) << key;
        // An unreadable value counts as absent, unlike a value of another type, for which
        // has_key() stays true.
        EXPECT_FALSE(prefs().has_key(key));
        EXPECT_TRUE(eng::log::contains_since(seq, "\"" + key + "\" is unreadable")) << key;
    }
    EXPECT_EQ(prefs().get_float("fine"), 2.5f);
}

// The file size limit makes every write fail, as a full disk would, and works as root too.
class FullDisk {
  public:
    FullDisk() {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Once the
        // signal is ignored, the write call returns an error instead, so this must come before the
        // limit is set.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit drops. The hard limit keeps its old value, because a process without
        // privileges could not raise it again in end().
        rlimit tiny{1, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() { end(); }
    // May be called early: the flag stops the destructor from restoring the limit and the handler
    // a second time.
    void end() {
        if (ended_) return;
        ended_ = true;
        // The limit goes up before the old handler returns, so that no write can meet the small
        // limit with the default action in place.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
    bool ended_ = false;
};

TEST_F(PrefsTest, FailedWritesAreKeptAndRedoneByTheNextWrite) {
    prefs().set_int("cash", 100);
    // Stored and flushed while there is room, so that the key can be missing at the end only if
    // its failed deletion is carried out later.
    prefs().set_int("gone", 1);
    prefs().flush();
    EXPECT_FALSE(prefs().has_unsaved_writes());
    uint64_t seq = eng::log::last_seq();
    {
        // The limit lasts until the end of this block, where the destructor lifts it.
        FullDisk full;
        prefs().set_int("cash", 800);
        prefs().delete_key("gone");
        EXPECT_TRUE(eng::log::contains_since(seq, "cannot save the preference \"cash\""));
        EXPECT_TRUE(prefs().has_unsaved_writes());
        EXPECT_TRUE(eng::unsaved_progress());
        EXPECT_EQ(prefs().get_int("cash"), 800); // the game plays on with the new value
        EXPECT_FALSE(prefs().retry_writes());    // still full
    }
    prefs().set_int("other", 3); // room again: the next write takes the failed ones along
    EXPECT_FALSE(prefs().has_unsaved_writes());
    Prefs::reopen();
    EXPECT_EQ(prefs().get_int("cash"), 800);
    // The deletion failed along with the write of "cash", so the next successful write has to redo
    // deletions too.
    EXPECT_FALSE(prefs().has_key("gone"));
    EXPECT_EQ(prefs().get_int("other"), 3);
}

TEST_F(PrefsTest, RetryRedoesFailedWritesAndAClear) {
    prefs().set_int("a", 1);
    {
        FullDisk full;
        // The order counts when the failed work is redone: clearing after "b" is written would
        // lose it, and skipping the clear would bring "a" back.
        prefs().delete_all();
        prefs().set_int("b", 2);
        EXPECT_TRUE(prefs().has_unsaved_writes());
    }
    EXPECT_TRUE(eng::retry_unsaved_writes()); // as on focus loss or at exit
    EXPECT_FALSE(eng::unsaved_progress());
    Prefs::reopen();
    EXPECT_FALSE(prefs().has_key("a"));
    EXPECT_EQ(prefs().get_int("b"), 2);
}

TEST_F(PrefsTest, KeyOfAnotherTypeReadsAsTheDefault) {
    prefs().set_string("s", "12");
    prefs().set_int("i", 3);
    prefs().set_float("f", 1.5f);
    // The reopen at the end of the loop body makes the second pass read from the file what the
    // first read from the running store.
    for (const char* when : {"before the restart", "after the restart"}) {
        SCOPED_TRACE(when);
        // The text "12" is not converted to the number 12; a mismatch of type gives the caller's
        // fallback. The same holds between int and float.
        EXPECT_EQ(prefs().get_int("s", 7), 7);
        EXPECT_EQ(prefs().get_float("s", 2.5f), 2.5f);
        EXPECT_EQ(prefs().get_string("i", "d"), "d");
        EXPECT_EQ(prefs().get_float("i", 2.5f), 2.5f);
        EXPECT_EQ(prefs().get_int("f", 9), 9);
        EXPECT_EQ(prefs().get_string("f"), "");
        EXPECT_EQ(prefs().get_int("missing"), 0);
        EXPECT_EQ(prefs().get_float("missing"), 0.f);
        EXPECT_TRUE(prefs().has_key("s") && prefs().has_key("i") && prefs().has_key("f"));
        Prefs::reopen();
    }
    prefs().set_int("s", 5); // a write of another type replaces the value and its type
    Prefs::reopen();
    EXPECT_EQ(prefs().get_int("s"), 5);
    EXPECT_EQ(prefs().get_string("s", "d"), "d");
}

TEST_F(PrefsTest, DeletedKeysStayDeleted) {
    EXPECT_FALSE(prefs().has_key("a"));
    prefs().set_int("a", 1);
    prefs().set_int("b", 2);
    prefs().set_string("c", "3");
    EXPECT_TRUE(prefs().has_key("a"));
    prefs().delete_key("a");
    // Deleting an absent key must do no harm; "b" is still there after the restart.
    prefs().delete_key("never there");
    EXPECT_FALSE(prefs().has_key("a"));
    Prefs::reopen();
    EXPECT_FALSE(prefs().has_key("a"));
    EXPECT_TRUE(prefs().has_key("b"));
    prefs().delete_all();
    EXPECT_TRUE(prefs().entries().empty());
    Prefs::reopen();
    EXPECT_TRUE(prefs().entries().empty());
    prefs().set_int("b", 4); // still usable after clearing
    Prefs::reopen();
    EXPECT_EQ(prefs().get_int("b"), 4);
}

// A child process writes in a loop and reports every completed write through a pipe; it is
// killed mid-way, several times over the same store. Every reported write must be there.
TEST_F(PrefsTest, KilledWriterLosesNothingItReported) {
    // The text follows from i alone, so the parent can work out what the child wrote. For i = 27
    // it is 227 times the letter 'b'.
    auto text_for = [](int i) { return std::string(200 + i % 500, static_cast<char>('a' + i % 26)); };
    int next = 0;
    uint64_t seq = eng::log::last_seq();
    for (int kill_after : {20, 400, 1500}) {
        SCOPED_TRACE(kill_after);
        Prefs::close(); // the child must not share the parent's open database
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Prefs& p = Prefs::get();
            // The bound lies far beyond the largest kill count, so the child is still writing when
            // the signal comes. Reaching it ends in _exit(0), which the WIFSIGNALED check turns
            // into a failure.
            for (int i = next; i < next + 1'000'000; ++i) {
                p.set_int("n" + std::to_string(i), i);
                p.set_string("s" + std::to_string(i), text_for(i));
                if (i % 64 == 63) p.flush();
                // Sent after both writes have returned, so a number in the pipe vouches for the
                // "n" and the "s" key. _exit skips the exit handlers and buffers copied from the
                // parent.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
            _exit(0);
        }
        ::close(fds[1]);
        int last = -1, got = 0, reported = 0;
        // The kill goes out once, at the exact count, but reading goes on until the pipe is empty,
        // because the child may have reported more before it died. The end is seen only because
        // the parent closed its own write end.
        while (read(fds[0], &got, sizeof got) == sizeof got) {
            last = got;
            if (++reported == kill_after) kill(pid, SIGKILL);
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
        // With next = 0 and 20 reports, the twentieth carries i = 19, so last is at least 19.
        ASSERT_GE(last, next + kill_after - 1);

        Prefs::reopen();
        // Starts at 0 and not at next, so rows from earlier rounds must have survived the later
        // kills as well.
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(prefs().get_int("n" + std::to_string(i), -1), i);
            ASSERT_EQ(prefs().get_string("s" + std::to_string(i)), text_for(i)) << i;
        }
        // The child may have stored the following number without reporting it; the next round
        // simply writes that key again.
        next = last + 1;
    }
    EXPECT_FALSE(eng::log::contains_since(seq, "damaged"));
}

// Writes a complete store with enough data to span many pages.
void write_valid_store(const fs::path& dir) {
    // Leaves the data folder pointing at dir, so a caller that wants another one must set it
    // again.
    eng::set_data_dir(dir);
    Prefs::reopen();
    for (int i = 0; i < 2000; ++i)
        Prefs::get().set_int("key" + std::to_string(i), i);
    Prefs::get().set_string("big", std::string(1 << 20, 'b'));
    // The callers cut or edit the file directly, so the store must not be open any more.
    Prefs::close();
}

// sqlite3_open creates a missing file, so the SQL text alone can produce a database that Prefs had
// no part in.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each case prepares a bad file in a subfolder, then expects four things: the file is kept
// unchanged under a new name, an error line names that path, an empty store takes its place, and
// the new store survives a restart.
TEST_F(PrefsTest, DamagedStoreIsSetAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> damage;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path&, const fs::path& file) {
             // The fixed seed gives the same junk in each run, so a failure can be repeated.
             std::mt19937 bits(7);
             std::string junk;
             for (int i = 0; i < 65536; ++i)
                 junk.push_back(static_cast<char>(bits()));
             put(file, junk);
         }},
        {"text", [](const fs::path&, const fs::path& file) { put(file, "cash=100\n"); }},
        {"truncated store",
         [](const fs::path& dir, const fs::path& file) {
             write_valid_store(dir);
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"header only",
         [](const fs::path& dir, const fs::path& file) {
             write_valid_store(dir);
             // 100 bytes is the length of the SQLite header, so the file still announces itself as
             // a database but has lost its content.
             fs::resize_file(file, 100);
         }},
        {"another program's database",
         [](const fs::path&, const fs::path& file) { run_sql(file, "CREATE TABLE scores(name, points)"); }},
        {"table of another layout",
         [](const fs::path&, const fs::path& file) {
             // A sound database that even has a table called prefs, so opening without an error is
             // not enough to accept a file.
             run_sql(file, "CREATE TABLE prefs(key, value); PRAGMA user_version = 1");
         }},
        // Found by fuzzing: a key changed in place leaves the rows out of key order. Opened as it
        // was, a later write of "gas" missed the stored row, added a second one, and after a
        // restart the old value came back.
        {"keys out of order",
         [](const fs::path& dir, const fs::path& file) {
             eng::set_data_dir(dir);
             Prefs::reopen();
             Prefs::get().set_int("cash", 250);
             Prefs::get().set_float("gas", 187.5f);
             Prefs::get().set_string("UserName", "Sam");
             Prefs::close();
             std::string bytes = slurp(file);
             // Both words have four letters, so nothing else in the file moves. The stored order
             // "cash", "gas" becomes "gasc", "gas", although "gas" sorts first. The loop ends
             // because the replacement does not contain "cash".
             for (size_t at; (at = bytes.find("cash")) != std::string::npos;)
                 bytes.replace(at, 4, "gasc");
             put(file, bytes);
         }},
        // Also found by fuzzing: a header whose write version is unknown opens read-only, and
        // every write after it failed.
        {"unknown write version",
         [](const fs::path& dir, const fs::path& file) {
             write_valid_store(dir);
             std::string bytes = slurp(file);
             // Byte 18 of the SQLite header is the write version, for which 1 and 2 are the known
             // values.
             bytes[18] = 0x42;
             put(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = dir_ / c.name, file = dir / "prefs.sqlite";
        fs::create_directory(dir);
        c.damage(dir, file);
        // Read after the damage and before the reopen, as the reference for the file that is set
        // aside.
        const std::string original = slurp(file);

        // Some damage functions never touch the data folder, so it is set here for all cases.
        eng::set_data_dir(dir);
        uint64_t seq = eng::log::last_seq();
        Prefs::reopen();

        fs::path kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) kept = e.path();
        ASSERT_FALSE(kept.empty()) << "the damaged file was not kept";
        // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of binary data.
        EXPECT_TRUE(slurp(kept) == original) << "the damaged file changed";
        bool reported = false;
        // Level, message and path must all be on one line; matches spread over several lines do
        // not count.
        for (const auto& line : eng::log::since(seq))
            reported |= line.level == eng::log::Level::Error &&
                        line.text.find("preference store was damaged") != std::string::npos &&
                        line.text.find(kept.string()) != std::string::npos;
        EXPECT_TRUE(reported);

        // A fresh, empty store on disk replaces it.
        EXPECT_TRUE(prefs().entries().empty());
        EXPECT_EQ(prefs().file(), file);
        prefs().set_int("after", 1);
        seq = eng::log::last_seq();
        Prefs::reopen();
        EXPECT_EQ(prefs().get_int("after"), 1);
        EXPECT_FALSE(eng::log::contains_since(seq, "damaged"));
    }
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemory) {
    put(dir_ / "plain", "a file where the data folder should be");
    // The parent of this path is a regular file, so the folder cannot be created, not even by
    // root.
    eng::set_data_dir(dir_ / "plain" / "data");
    uint64_t seq = eng::log::last_seq();
    Prefs::reopen();
    int store_errors = 0;
    for (const auto& line : eng::log::since(seq))
        store_errors +=
            line.level == eng::log::Level::Error && line.text.find("preference store") != std::string::npos;
    // Exactly one error line: the failure is reported, but not repeated.
    EXPECT_EQ(store_errors, 1);
    EXPECT_TRUE(prefs().file().empty());

    prefs().set_int("cash", 5);
    prefs().set_string("UserName", "Ali");
    prefs().flush();
    // flush() has nowhere to write, so the values stay unsaved, yet reads and deletions work as
    // usual.
    EXPECT_TRUE(prefs().has_unsaved_writes()); // the window tells the player
    EXPECT_EQ(prefs().get_int("cash"), 5);
    EXPECT_EQ(prefs().get_string("UserName"), "Ali");
    prefs().delete_key("cash");
    EXPECT_FALSE(prefs().has_key("cash"));
    EXPECT_EQ(slurp(dir_ / "plain"), "a file where the data folder should be");
}

// An intact store that cannot be written still shows the player's progress; nothing is moved.
TEST_F(PrefsTest, ReadOnlyFolderKeepsSavedValuesReadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    prefs().set_int("cash", 7);
    Prefs::close();
    // Taken while the store is closed, to show at the end that the read-only run left the file as
    // it was.
    const std::string saved = slurp(dir_ / "prefs.sqlite");
    // Files in the folder can still be listed and opened, but none can be created, renamed or
    // removed, including the journal SQLite puts beside its database.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    uint64_t seq = eng::log::last_seq();
    Prefs::reopen();
    EXPECT_EQ(prefs().get_int("cash"), 7);
    // file() is empty although the saved value was loaded: the path stands for a store that can be
    // written, not for one that was read.
    EXPECT_TRUE(prefs().file().empty());
    prefs().set_int("cash", 8); // kept for this run
    EXPECT_EQ(prefs().get_int("cash"), 8);
    EXPECT_FALSE(eng::log::contains_since(seq, "damaged"));
    EXPECT_TRUE(slurp(dir_ / "prefs.sqlite") == saved);
}

} // namespace
