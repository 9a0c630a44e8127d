// The PNG writer's code (the desktop links Debian's libstb for it).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
