// The build constants: the only things that differ between the five builds of the driver.
// Choose a build with -DVESADISP_WIDTH=640 (the default), 800, 1024, 1280 or 1600.
#pragma once
#include <cstdint>

#include "display/core/builds.h"

#ifndef VESADISP_WIDTH
#define VESADISP_WIDTH 640
#endif

namespace vesadisp {

inline constexpr BuildConstants THIS_BUILD = build_for_width(VESADISP_WIDTH);
static_assert(THIS_BUILD.screen_width == VESADISP_WIDTH, "no build of that width");

inline constexpr std::uint16_t SCREEN_WIDTH = THIS_BUILD.screen_width;
inline constexpr std::uint16_t SCREEN_HEIGHT = THIS_BUILD.screen_height;
inline constexpr std::uint16_t SCALE_SPAN = THIS_BUILD.scale_span;
inline constexpr const char* VERSION_TEXT = THIS_BUILD.version_text;

}  // namespace vesadisp
