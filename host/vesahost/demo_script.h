// The scene vesahost draws when it is given no script. It grows with the driver's operations.
#pragma once

namespace host {

inline constexpr const char* DEMO_SCRIPT = R"(# vesahost demo scene
open_display 1
get_screen_max
set_window 0 0 639 479
set_screen_offset 0 0
set_colour 14
get_colour
)";

}  // namespace host
