#include "platform/ads.h"

#include "engine/log.h"

namespace platform::ads {

const char* format_name(Format f) {
    switch (f) {
    case Format::Banner:
        return "banner";
    case Format::Interstitial:
        return "interstitial";
    case Format::Rewarded:
        return "rewarded video";
    case Format::AppOpen:
        return "app-open ad";
    case Format::Native:
        return "native ad";
    }
    return "ad";
}

Service& Service::primary() {
    static Service s("first advertising service");
    return s;
}

Service& Service::secondary() {
    static Service s("second advertising service");
    return s;
}

void Service::initialize(const std::string& id, const std::function<void(bool)>& done) {
    m_initialized = m_enabled;
    eng::log::info("Offline: " + m_name + (m_enabled ? " initialised" : " failed to initialise") +
                   (id.empty() ? "" : " (" + id + ")"));
    if (done) done(m_initialized);
}

void Service::load(Format f, const std::string& unit,
                   const std::function<void(bool, const std::string&)>& done) {
    int i = static_cast<int>(f);
    ++m_loads[i];
    bool ok = m_initialized && m_fill;
    m_loaded[i] = ok;
    if (done) done(ok, ok ? "" : (m_initialized ? "No fill" : "Service not initialised"));
    (void)unit;
}

bool Service::is_loaded(Format f) const {
    return m_loaded[static_cast<int>(f)];
}
void Service::destroy(Format f) {
    m_loaded[static_cast<int>(f)] = false;
}
int Service::loads(Format f) const {
    return m_loads[static_cast<int>(f)];
}

bool Service::show(Format f, const std::function<void(const Reward&)>& on_earned,
                   const std::function<void(bool)>& on_closed) {
    int i = static_cast<int>(f);
    if (!m_loaded[i]) return false;
    if (f != Format::Banner) m_loaded[i] = false; // a banner stays up; the others are used once
    eng::log::info(std::string("Offline: ") + m_name + " would show a " + format_name(f));
    m_shown.push_back(format_name(f));
    if (f == Format::Rewarded && on_earned) on_earned(Reward{});
    if (on_closed) on_closed(true);
    return true;
}

void Service::reset() {
    m_enabled = m_fill = true;
    m_initialized = false;
    for (int i = 0; i < 5; ++i)
        m_loaded[i] = false, m_loads[i] = 0;
    m_shown.clear();
}

} // namespace platform::ads
