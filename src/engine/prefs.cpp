#include "engine/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kSchemaVersion = 1;
// Compared with the stored table definition to recognise a store of this game. Floats are kept as
// their 32-bit pattern in an integer, so every value (-0, denormals, NaN payloads) comes back exact.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

using Type = Prefs::Entry::Type;

struct Value {
    Type type;
    int i = 0;
    float f = 0.f;
    std::string s;

    static Value of_int(int v) { return {Type::Int, v, 0.f, {}}; }
    static Value of_float(float v) { return {Type::Float, 0, v, {}}; }
    static Value of_string(std::string v) { return {Type::String, 0, 0.f, std::move(v)}; }
};

enum class Status { Ok, Damaged, Failed };
struct Outcome {
    Status status;
    std::string reason;
};

bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string column_string(sqlite3_stmt* st, int col) {
    const void* text = sqlite3_column_text(st, col);
    int bytes = sqlite3_column_bytes(st, col);
    return text ? std::string(static_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// Runs a statement, calling on_row for each result row; returns the SQLite result code.
template <class OnRow> int each_row(sqlite3* db, const char* sql, OnRow&& on_row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt st(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        on_row(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int run(sqlite3* db, const char* sql) {
    return each_row(db, sql, [](sqlite3_stmt*) {});
}

// Stored rows are checked before use: an unknown type or an out-of-range number is skipped.
std::optional<Value> decode(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        return std::nullopt;
    sqlite3_int64 type = sqlite3_column_int64(st, 1);
    bool integer = sqlite3_column_type(st, 2) == SQLITE_INTEGER;
    sqlite3_int64 n = sqlite3_column_int64(st, 2);
    if (type == Prefs::Entry::Int && integer && n >= INT_MIN && n <= INT_MAX)
        return Value::of_int(static_cast<int>(n));
    if (type == Prefs::Entry::Float && integer && n >= 0 && n <= UINT32_MAX) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(n));
        if (!std::isfinite(f)) return std::nullopt; // a NaN or infinite stock would never run out
        return Value::of_float(f);
    }
    if (type == Prefs::Entry::String && sqlite3_column_type(st, 2) == SQLITE_TEXT)
        return Value::of_string(column_string(st, 2));
    return std::nullopt;
}

// SQLite binds a null pointer as NULL, which an empty std::string_view may carry.
int bind_text(sqlite3_stmt* st, int index, std::string_view text) {
    return sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string uri_escaped(std::string_view path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string short_key(std::string_view key) {
    constexpr size_t kMax = 80;
    return "\"" + std::string(key.substr(0, kMax)) + (key.size() > kMax ? "...\"" : "\"");
}

} // namespace

struct Prefs::Store {
    sqlite3* db = nullptr; // null when the store lives in memory only
    fs::path path;         // empty then too
    Stmt put, erase, erase_all;
    std::map<std::string, Value, std::less<>> cache;
    // Writes that did not reach the file (a full disk, a folder that cannot be written): the keys
    // whose stored row differs from the cache, and a delete-all still to be done. They are
    // redone on the next write and by retry().
    std::set<std::string, std::less<>> unsaved;
    bool clear_unsaved = false;

    ~Store() { close(); }

    void close_db() {
        put.reset();
        erase.reset();
        erase_all.reset();
        if (db) sqlite3_close_v2(db); // the last close also checkpoints the journal
        db = nullptr;
    }

    void close() {
        close_db();
        cache.clear();
        unsaved.clear();
        clear_unsaved = false;
    }

    Outcome failure(int rc, const std::string& what) {
        std::string reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return {is_damage(rc) ? Status::Damaged : Status::Failed, reason};
    }

    // Read-only opening only loads the values, from a file in a folder that cannot be written
    // (where SQLite could not even create its lock files, hence "immutable").
    Outcome open(const std::string& file, bool writable = true) {
        int rc = writable
                     ? sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     : sqlite3_open_v2(("file:" + uri_escaped(file) + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "cannot open");
        sqlite3_busy_timeout(db, 2000); // a second copy of the game may hold the file briefly
        std::string check;
        // The full check: quick_check does not see rows out of key order, in which a later write
        // of a key misses its stored row and adds a second one that a restart may not read.
        rc = each_row(db, "PRAGMA integrity_check", [&](sqlite3_stmt* st) {
            if (check.empty()) check = column_string(st, 0);
        });
        if (rc != SQLITE_OK) return failure(rc, "cannot read");
        if (check != "ok") return {Status::Damaged, "integrity check failed: " + check};

        if (Outcome o = read_schema(writable); o.status != Status::Ok) return o;
        // Found by fuzzing: a header that asks for a newer file format opens read-only, so every
        // later write would fail for good. Such a file cannot be our store.
        if (writable && sqlite3_db_readonly(db, "main") == 1) {
            if (::access(file.c_str(), W_OK) != 0) return {Status::Failed, "the file cannot be written"};
            return {Status::Damaged, "the file opens read-only (unknown file format version)"};
        }
        if (!writable) return load();
        // Only now that the file is known to be ours may it be changed. Commits append to the
        // write-ahead journal without a sync; a checkpoint (flush) syncs.
        if ((rc = run(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK)
            return failure(rc, "cannot set the journal");
        if ((rc = run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
            return failure(rc, "cannot set the journal");

        const char* statements[] = {"INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                    "DELETE FROM prefs WHERE key = ?1", "DELETE FROM prefs"};
        Stmt* targets[] = {&put, &erase, &erase_all};
        for (int k = 0; k < 3; ++k) {
            sqlite3_stmt* raw = nullptr;
            rc = sqlite3_prepare_v3(db, statements[k], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            targets[k]->reset(raw);
            if (rc != SQLITE_OK) return failure(rc, "cannot prepare");
        }
        return load();
    }

    // A new file gets the table; an existing one must hold exactly this game's table.
    Outcome read_schema(bool writable) {
        int version = -1, objects = 0;
        std::optional<std::string> table;
        int rc = each_row(db, "PRAGMA user_version",
                          [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
        if (rc == SQLITE_OK)
            rc = each_row(db, "SELECT name, sql FROM sqlite_schema", [&](sqlite3_stmt* st) {
                ++objects;
                if (column_string(st, 0) == "prefs") table = column_string(st, 1);
            });
        if (rc != SQLITE_OK) return failure(rc, "cannot read the schema");
        if (version == 0 && objects == 0) {
            if (!writable) return {Status::Ok, ""};
            std::string create = "BEGIN; " + std::string(kCreateTable) +
                                 "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
            rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return failure(rc, "cannot create the table");
            return {Status::Ok, ""};
        }
        if (version != kSchemaVersion || table != kCreateTable)
            return {Status::Damaged,
                    "not a preference store of this game (schema version " + std::to_string(version) + ")"};
        return {Status::Ok, ""};
    }

    // An unreadable entry reads as its default; the error line names its key (the first few).
    Outcome load() {
        int skipped = 0;
        int rc = each_row(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* st) {
            if (std::optional<Value> v = decode(st)) {
                cache.insert_or_assign(column_string(st, 0), std::move(*v));
            } else if (++skipped <= 10) {
                log::error("preference store: the stored value of " + short_key(column_string(st, 0)) +
                           " is unreadable; its default is used");
            }
        });
        if (rc != SQLITE_OK) return failure(rc, "cannot read the entries");
        if (skipped > 10)
            log::error("preference store: ignored " + std::to_string(skipped) + " unreadable entries");
        return {Status::Ok, ""};
    }

    // Opens the store in the data folder, replacing a damaged file; memory is the last resort.
    static std::unique_ptr<Store> open_best() {
        fs::path file = data_dir() / kFileName;
        auto s = std::make_unique<Store>();
        // A folder (or anything but a file) in the store's place would fail every run; it is
        // moved aside like a damaged file.
        std::error_code type_ec;
        const bool not_a_file =
            fs::exists(fs::symlink_status(file, type_ec)) && !fs::is_regular_file(file, type_ec);
        Outcome o = not_a_file ? Outcome{Status::Damaged, "a folder or other non-file stands in its place"}
                               : s->open(file.string());
        if (o.status == Status::Ok) {
            s->path = file;
            log::info("preferences: opened " + file.string() + " (" + std::to_string(s->cache.size()) +
                      " keys)");
            return s;
        }
        s->close();
        if (o.status == Status::Damaged) {
            fs::path kept;
            if (move_aside(file, "damaged preference store: " + o.reason, kept)) {
                // The journal files belong to the damaged store; keep them beside it.
                for (const char* suffix : {"-wal", "-shm"}) {
                    fs::path side = file.string() + suffix;
                    std::error_code ec;
                    if (fs::exists(fs::symlink_status(side, ec)))
                        move_aside(side, "journal of a damaged store");
                }
                log::error("the preference store was damaged (" + o.reason + "); the old file was kept as " +
                           kept.string() + "; starting with empty preferences");
                o = s->open(file.string());
                if (o.status == Status::Ok) {
                    s->path = file;
                    return s;
                }
                s->close();
            } else {
                o.reason = "damaged and cannot be moved aside: " + o.reason;
            }
        }
        // No database from here on: the cache alone serves this run. A file that is intact but
        // cannot be written (read-only folder) still provides its saved values.
        std::string note;
        std::error_code ec;
        if (o.status == Status::Failed && fs::is_regular_file(file, ec)) {
            if (s->open(file.string(), false).status == Status::Ok) note = " (the saved values were read)";
            s->close_db();
            if (note.empty()) s->cache.clear();
        }
        log::error("cannot open the preference store " + file.string() + " (" + o.reason +
                   "); preferences are kept in memory for this run only" + note);
        return s;
    }

    const Value* find(std::string_view key, Type type) const {
        auto it = cache.find(key);
        return it != cache.end() && it->second.type == type ? &it->second : nullptr;
    }

    bool set(std::string_view key, Value v) {
        if (!path.empty() && file_gone()) reopen_from_cache();
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.emplace(std::string(key), std::move(v)).first;
        else
            it->second = std::move(v);
        if (has_unsaved()) retry();
        if (put_row(it->first, it->second, "cannot save the preference ")) return true;
        note_unsaved(key);
        return false;
    }

    // The file was deleted under the open store (its folder deleted while the game runs): the
    // writes would go on into a file nobody can open again.
    bool file_gone() const {
        std::error_code ec;
        return !fs::exists(path, ec);
    }

    // A new file in the (remade) folder, holding everything the run knows.
    void reopen_from_cache() {
        ensure_data_dir();
        auto keep = std::move(cache);
        close_db();
        cache.clear();
        Outcome o = open(path.string());
        if (o.status != Status::Ok) {
            close_db();
            log::error("the preference store " + path.string() + " has gone and cannot be made again (" +
                       o.reason + "); preferences are kept in memory");
        } else {
            log::error("the preference store " + path.string() +
                       " was deleted while the game ran; it is written "
                       "again from what the game holds");
        }
        for (auto& [k, v] : keep)
            cache.insert_or_assign(k, std::move(v));
        unsaved.clear();
        for (const auto& [k, v] : cache)
            unsaved.insert(k);
    }

    void remove(std::string_view key) {
        if (!path.empty() && file_gone()) reopen_from_cache();
        auto it = cache.find(key);
        if (it == cache.end()) return;
        cache.erase(it);
        if (has_unsaved()) retry();
        if (!erase_row(key)) note_unsaved(key);
    }

    void remove_all() {
        cache.clear();
        unsaved.clear();
        if (!erase_all || !step(erase_all.get(), "cannot delete the preferences")) clear_unsaved = true;
    }

    bool has_unsaved() const { return clear_unsaved || !unsaved.empty(); }

    // Redoes the writes that failed; true when none is left outstanding. Without a file (the
    // store lives in memory) nothing can be redone.
    bool retry() {
        if (!put) return !has_unsaved();
        if (clear_unsaved) {
            if (!step(erase_all.get(), "cannot delete the preferences")) return false;
            clear_unsaved = false;
            for (const auto& [key, value] : cache) // what was set after the delete
                unsaved.insert(key);
        }
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            auto found = cache.find(*it);
            bool ok = found != cache.end()
                          ? put_row(found->first, found->second, "cannot save the preference ")
                          : erase_row(*it);
            if (!ok) return false;
            it = unsaved.erase(it);
        }
        log::info("preference store: the writes that had failed are saved now");
        return true;
    }

    void note_unsaved(std::string_view key) {
        if (!unsaved.contains(key)) unsaved.emplace(key);
    }

    bool put_row(std::string_view key, const Value& stored, const char* what) {
        if (!put) return false;
        sqlite3_stmt* st = put.get();
        bind_text(st, 1, key);
        sqlite3_bind_int(st, 2, stored.type);
        if (stored.type == Type::Int)
            sqlite3_bind_int64(st, 3, stored.i);
        else if (stored.type == Type::Float)
            sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(stored.f));
        else
            bind_text(st, 3, stored.s);
        return step(st, what + short_key(key));
    }

    bool erase_row(std::string_view key) {
        if (!erase) return false;
        bind_text(erase.get(), 1, key);
        return step(erase.get(), "cannot delete the preference " + short_key(key));
    }

    bool step(sqlite3_stmt* st, const std::string& what) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) log::error("preference store: " + what + ": " + sqlite3_errmsg(db));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st); // the bound texts belong to the caller
        return rc == SQLITE_DONE;
    }

    void flush() {
        if (!db || path.empty()) return;
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (rc != SQLITE_OK) log::error(std::string("preference store: cannot flush: ") + sqlite3_errmsg(db));
    }
};

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

Prefs& Prefs::get() {
    static Prefs prefs;
    return prefs;
}

void Prefs::reopen() {
    Prefs& p = get();
    std::lock_guard lock(p.mutex_);
    p.store_.reset();
    p.store();
}

void Prefs::close() {
    Prefs& p = get();
    std::lock_guard lock(p.mutex_);
    p.store_.reset();
}

Prefs::Store& Prefs::store() {
    if (!store_) store_ = Store::open_best();
    return *store_;
}

int Prefs::get_int(std::string_view key, int def) {
    std::lock_guard lock(mutex_);
    const Value* v = store().find(key, Entry::Int);
    return v ? v->i : def;
}

float Prefs::get_float(std::string_view key, float def) {
    std::lock_guard lock(mutex_);
    const Value* v = store().find(key, Entry::Float);
    return v ? v->f : def;
}

std::string Prefs::get_string(std::string_view key, std::string_view def) {
    std::lock_guard lock(mutex_);
    const Value* v = store().find(key, Entry::String);
    return v ? v->s : std::string(def);
}

bool Prefs::set_int(std::string_view key, int v) {
    std::lock_guard lock(mutex_);
    return store().set(key, Value::of_int(v));
}

bool Prefs::set_float(std::string_view key, float v) {
    std::lock_guard lock(mutex_);
    return store().set(key, Value::of_float(v));
}

bool Prefs::set_string(std::string_view key, std::string_view v) {
    std::lock_guard lock(mutex_);
    return store().set(key, Value::of_string(std::string(v)));
}

bool Prefs::has_key(std::string_view key) {
    std::lock_guard lock(mutex_);
    return store().cache.contains(key);
}

void Prefs::delete_key(std::string_view key) {
    std::lock_guard lock(mutex_);
    store().remove(key);
}

void Prefs::delete_all() {
    std::lock_guard lock(mutex_);
    store().remove_all();
}

void Prefs::flush() {
    std::lock_guard lock(mutex_);
    store().flush();
}

bool Prefs::has_unsaved_writes() {
    std::lock_guard lock(mutex_);
    return store().has_unsaved();
}

bool Prefs::retry_writes() {
    std::lock_guard lock(mutex_);
    Store& s = store();
    if (!s.path.empty() && s.file_gone()) s.reopen_from_cache();
    return !s.has_unsaved() || s.retry();
}

bool unsaved_progress() {
    return Prefs::get().has_unsaved_writes() || pending_file_writes();
}

bool retry_unsaved_writes() {
    bool files = retry_file_writes();
    bool prefs = Prefs::get().retry_writes();
    return files && prefs;
}

std::vector<Prefs::Entry> Prefs::entries() {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    for (const auto& [key, v] : store().cache)
        out.push_back(Entry{key, v.type, v.i, v.f, v.s});
    return out;
}

fs::path Prefs::file() {
    std::lock_guard lock(mutex_);
    return store().path;
}

} // namespace eng
