#include "engine/log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace eng::log {
namespace {

constexpr size_t kCapacity = 4000;

struct State {
    std::mutex mutex; // the native ad callbacks may log from another thread
    std::deque<Line> lines;
    uint64_t seq = 0;
    bool verbose = false;
    std::ofstream file;
};

State& state() {
    static State s;
    return s;
}

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(Line{++s.seq, level, std::string(text)});
    if (s.lines.size() > kCapacity) s.lines.pop_front();
    const char* tag = level == Level::Error ? "[error] " : "";
    if (s.verbose) std::cerr << tag << text << '\n';
    if (s.file.is_open()) s.file << tag << text << '\n' << std::flush;
}

} // namespace

void info(std::string_view text) {
    write(Level::Info, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

std::vector<Line> recent(size_t max) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    size_t n = std::min(max, s.lines.size());
    return std::vector<Line>(s.lines.end() - static_cast<std::ptrdiff_t>(n), s.lines.end());
}

std::vector<Line> since(uint64_t seq) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<Line> out;
    for (const Line& l : s.lines)
        if (l.seq > seq) out.push_back(l);
    return out;
}

uint64_t last_seq() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.seq;
}

bool contains_since(uint64_t seq, std::string_view needle) {
    for (const Line& l : since(seq))
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void set_verbose(bool echo) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = echo;
}

void set_file(const std::filesystem::path& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    s.file.open(path, std::ios::app);
    if (!s.file) std::cerr << "roadside: cannot open log file " << path << '\n';
}

} // namespace eng::log
