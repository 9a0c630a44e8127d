// The persistent key-value preference store (integers, floats and strings by key), kept in
// data_dir()/"prefs.sqlite". Reads come from a cache loaded at open; every write goes to the cache
// and is committed to SQLite at once, so a killed process loses nothing already set. flush()
// additionally makes the writes survive a power cut. A damaged file is moved aside and replaced by
// an empty store; when no file can be created at all the store lives in memory for the run.
// A write that fails is kept and redone later (has_unsaved_writes, retry_writes).
// Main thread use is expected; the calls are nevertheless serialised by a lock.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs {
  public:
    // The process-wide store, opened on first use.
    static Prefs& get();
    // Closes and opens the store again now (a simulated restart; also after set_data_dir).
    static void reopen();
    // Closes the store; the next call opens it again. For shutdown and before fork().
    static void close();

    // A key that holds another type, or none, reads as the default.
    int get_int(std::string_view key, int def = 0);
    float get_float(std::string_view key, float def = 0.f);
    std::string get_string(std::string_view key, std::string_view def = "");
    // True when the value reached the file; otherwise it is kept and written again later.
    bool set_int(std::string_view key, int v);
    bool set_float(std::string_view key, float v);
    bool set_string(std::string_view key, std::string_view v);
    bool has_key(std::string_view key);
    void delete_key(std::string_view key);
    void delete_all();
    // Makes everything written so far durable on disk.
    void flush();

    // A write that fails (a full disk) keeps its value in memory, so the game reads on with it,
    // and is redone on the next write or by retry_writes(). True while any is outstanding, and
    // whenever the store lives in memory only and has been written to.
    bool has_unsaved_writes();
    // Redoes the failed writes now; true when none is left outstanding.
    bool retry_writes();

    struct Entry {
        std::string key;
        enum Type { Int, Float, String } type;
        int i;
        float f;
        std::string s;
    };
    // All keys in byte order of their UTF-8 text (the console's `prefs` verb).
    std::vector<Entry> entries();

    // The file in use; empty while the store lives in memory.
    std::filesystem::path file();

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

  private:
    Prefs();
    ~Prefs();
    struct Store;
    Store& store(); // opens on first use; call with mutex_ held

    std::mutex mutex_;
    std::unique_ptr<Store> store_;
};

// Progress that is not on disk yet: failed preference writes or failed file writes (files.h).
// The window shows a notice while this holds.
bool unsaved_progress();
// Redoes every failed write (on focus loss and at exit); true when nothing is outstanding.
bool retry_unsaved_writes();

} // namespace eng
