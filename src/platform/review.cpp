/*
 * Counts review requests in a file-level counter that lasts for the run, logging each one.
 */
#include "platform/review.h"

#include "engine/log.h"

namespace platform::review {
namespace {
int g_requests = 0;
}

void request_review() {
    ++g_requests;
    eng::log::info("No in-app review service on this platform; the review request is only noted");
}

int requests() {
    return g_requests;
}

} // namespace platform::review
