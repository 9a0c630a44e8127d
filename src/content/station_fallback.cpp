// Used only while no station content is linked: content/station defines the
// real register_station_content(). The linker takes that one because its file
// comes first in the library (content/station/ sorts before this file); a weak
// default placed in levels.cpp itself would always win inside a static library.
#include "engine/log.h"

namespace content {

__attribute__((weak)) void register_station_content() {
    eng::log::info("No station content is linked: the gameplay scene has only its HUD and levels");
}

} // namespace content
