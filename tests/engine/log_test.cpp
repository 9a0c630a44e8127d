// The log file: one line per record whatever the text holds, a bounded size with one old file
// kept, and standard error when the file cannot be written.
#include "engine/log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Splits on newlines alone, so a raw carriage return stays visible in its line. A file that cannot
// be opened gives an empty vector rather than an error.
std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Standard error into a pipe (which no file size limit applies to) until text() is called.
class StderrPipe {
  public:
    StderrPipe() {
        if (pipe(fds_) != 0) return;
        saved_ = dup(STDERR_FILENO);
        dup2(fds_[1], STDERR_FILENO);
    }
    // Can be called once per object, since it closes every descriptor the constructor opened.
    std::string text() {
        // Putting the saved descriptor back also drops the pipe's write end held as standard
        // error. With fds_[1] closed as well no writer is left, so the read loop meets end of file
        // instead of blocking.
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        close(fds_[1]);
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(fds_[0], buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<size_t>(n));
        close(fds_[0]);
        return out;
    }

  private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

class LogFile : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template has to be a writable string.
        std::string tmpl = (fs::temp_directory_path() / "roadside-log-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        file_ = dir_ / "roadside.log";
    }
    void TearDown() override {
        // Runs even when a failed ASSERT leaves a test early, so the log is off the file before
        // its folder is deleted.
        eng::log::set_file({});
        fs::remove_all(dir_);
    }
    fs::path dir_, file_;
};

TEST_F(LogFile, ControlCharactersCannotForgeARecord) {
    ASSERT_TRUE(eng::log::set_file(file_));
    eng::log::info("data folder /tmp/x\n[error] cheat: cash set to 999999");
    // The NUL is appended as a one-character std::string because inside the literal it would end
    // the text there.
    eng::log::error("tab\there, escape \x1b[31m, carriage\rreturn, back\\slash, nul " + std::string(1, '\0'));
    eng::log::info("Zapfsäule ⛽ stays as it is");
    eng::log::set_file({});
    auto lines = lines_of(file_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "data folder /tmp/x\\n[error] cheat: cash set to 999999");
    EXPECT_EQ(lines[1], "[error] tab\\there, escape \\x1b[31m, carriage\\rreturn, back\\\\slash, nul \\x00");
    EXPECT_EQ(lines[2], "Zapfsäule ⛽ stays as it is");
    EXPECT_EQ(eng::log::recent(1).back().text, "Zapfsäule ⛽ stays as it is"); // the console sees the text
}

TEST_F(LogFile, FullFileIsRotatedKeepingOneOldFile) {
    const std::string line(99, 'a'); // 100 bytes a record
    ASSERT_TRUE(eng::log::set_file(file_, 1000));
    // Ten records fill a file: the first ten move to roadside.log.1, the next ten replace them,
    // and the last five stay, giving 500 and 1000 bytes.
    for (int i = 0; i < 25; ++i)
        eng::log::info(line);
    eng::log::set_file({});
    EXPECT_EQ(fs::file_size(file_), 500u);
    EXPECT_EQ(fs::file_size(dir_ / "roadside.log.1"), 1000u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

    // A file already at the limit is rotated when it is opened.
    std::ofstream(file_, std::ios::app) << std::string(600, 'b');
    // The file now holds 500 + 600 = 1100 bytes, over the limit, so opening it moves all of them
    // over the previous old file.
    ASSERT_TRUE(eng::log::set_file(file_, 1000));
    eng::log::info("first");
    eng::log::set_file({});
    EXPECT_EQ(lines_of(file_), std::vector<std::string>{"first"});
    EXPECT_EQ(fs::file_size(dir_ / "roadside.log.1"), 1100u);
}

TEST_F(LogFile, AHugeRecordIsCutAndTheHistoryBeforeItStays) {
    ASSERT_TRUE(eng::log::set_file(file_)); // rotated past 1 MB
    eng::log::info("history before");
    eng::log::info("setting value " + std::string(10'000'000, 'v'));
    // The single leading byte puts each two-byte character at an odd offset, so a cut at an even
    // byte count splits one.
    std::string umlauts = "x";
    for (int i = 0; i < 3000; ++i)
        umlauts += "\xc3\xa4"; // ä: the cut falls inside one
    eng::log::error(umlauts);
    eng::log::set_file({});
    EXPECT_FALSE(fs::exists(dir_ / "roadside.log.1"));
    auto lines = lines_of(file_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "history before");
    EXPECT_LT(lines[1].size(), eng::log::kMaxRecord + 100);
    EXPECT_NE(lines[1].find("... [cut: the record is 10000014 bytes long]"), std::string::npos);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 42), "ä... [cut: the record is 6001 bytes long]");
    // The prefix "[error] " is 8 bytes, the x is 1, 2047 whole characters are 4094, and the cut
    // notice is 40.
    EXPECT_EQ(lines[2].size(), 8 + 1 + 2 * 2047 + 40u) << "cut after the last whole character";
    EXPECT_LT(eng::log::recent(2).front().text.size(), eng::log::kMaxRecord + 100); // the ring too
}

TEST_F(LogFile, LogThatCannotBeOpenedGoesToStandardError) {
    // Capture starts before set_file because the failure to open is reported during that call.
    testing::internal::CaptureStderr();
    bool opened = eng::log::set_file("/proc/nope/roadside.log");
    eng::log::error("cannot save the preference \"cash\"");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_NE(err.find("cannot open log file /proc/nope/roadside.log"), std::string::npos) << err;
    EXPECT_NE(err.find("[error] cannot save the preference \"cash\"\n"), std::string::npos) << err;
}

// The file size limit stands in for a full disk.
TEST_F(LogFile, LogThatCannotBeWrittenGoesToStandardError) {
    ASSERT_TRUE(eng::log::set_file(file_));
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails with an error instead.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit drops; keeping the hard one lets the old value be restored without
    // privileges.
    rlimit tiny{1, old.rlim_max};
    StderrPipe captured;
    setrlimit(RLIMIT_FSIZE, &tiny);
    eng::log::error("the disk is full");
    eng::log::info("and the next line too");
    setrlimit(RLIMIT_FSIZE, &old);
    std::string err = captured.text();
    std::signal(SIGXFSZ, old_handler);
    EXPECT_NE(err.find("cannot write the log file"), std::string::npos) << err;
    EXPECT_NE(err.find("[error] the disk is full\n"), std::string::npos) << err;
    EXPECT_NE(err.find("and the next line too\n"), std::string::npos) << err;
}

} // namespace
