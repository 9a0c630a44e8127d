// The platform's in-app review service. The desktop has none: a request is
// only logged and counted.
#pragma once

namespace platform::review {

void request_review();
int requests();

} // namespace platform::review
