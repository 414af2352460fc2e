// A display build linked into the program itself (tests, benchmarks) as a DisplayModule, in place
// of one loaded from build/lib. The program links the build's core library and module_exports.cpp.
#pragma once
#include "display/core/build_config.h"
#include "display/module/hosted/module_exports.h"
#include "host/vesahost/display_session.h"

namespace host {

inline DisplayModule linked_display_module() {
    DisplayModule m;
    m.width = vesadisp::SCREEN_WIDTH;
    m.height = vesadisp::SCREEN_HEIGHT;
    m.attach = vesadisp_attach;
    m.init_driver = vesadisp_init_driver;
    m.entry_table = vesadisp_entry_table;
    m.build_constants = vesadisp_build_constants;
    m.frame_view = vesadisp_frame_view;
    return m;
}

}  // namespace host
