// The platform's in-app review service, offline: a request is only logged.
#pragma once

namespace platform::review {

void request_review();
int requests();

} // namespace platform::review
