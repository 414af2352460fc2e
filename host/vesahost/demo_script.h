// The scene vesahost draws when it is given no script: the CAD screen of
// examples/display/cad_screen.txt, built into the program (the build turns the file into
// cad_screen_script.h, so the two never differ).
#pragma once
#include "cad_screen_script.h"

namespace host {

inline constexpr const char* DEMO_SCRIPT = CAD_SCREEN_SCRIPT;

}  // namespace host
