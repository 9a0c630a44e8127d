#include "platform/review.h"

#include "engine/log.h"

namespace platform::review {
namespace {
int g_requests = 0;
}

void request_review() {
    ++g_requests;
    eng::log::info("Offline: would ask the store for a review");
}

int requests() {
    return g_requests;
}

} // namespace platform::review
