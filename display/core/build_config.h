// The build constants: the only things that differ between the five builds of the driver.
// Choose a build with -DVESADISP_WIDTH=640 (the default), 800, 1024, 1280 or 1600.
#pragma once
#include <cstdint>

#ifndef VESADISP_WIDTH
#define VESADISP_WIDTH 640
#endif

namespace vesadisp {

struct BuildConstants {
    std::uint16_t screen_width;
    std::uint16_t screen_height;
    std::uint16_t scale_span;
    char version_text[54];  // 53 characters and the NUL
};

// The date always starts at character 44, so the words are padded with blanks.
inline constexpr BuildConstants BUILDS[] = {
    {640, 480, 640, "VESA VBE 1.2+ 640x480 256 colors v0.94      16-FEB-05"},
    {800, 600, 800, "VESA VBE 1.2+ 800x600 256 colors v0.94      16-FEB-05"},
    {1024, 768, 1024, "VESA VBE 1.2+ 1024x768 256 colors v0.94     16-FEB-05"},
    {1280, 1024, 1280, "VESA VBE 1.2+ 1280x1024 256 colors v0.94    16-FEB-05"},
    {1600, 1200, 1600, "VESA VBE 1.2+ 1600x1200 256 colors v0.94    16-FEB-05"},
};

constexpr const BuildConstants& build_for_width(std::uint16_t width) {
    for (const BuildConstants& b : BUILDS) {
        if (b.screen_width == width) return b;
    }
    return BUILDS[0];
}

constexpr bool version_text_well_formed(const BuildConstants& b) {
    const char* date = "16-FEB-05";
    for (int i = 0; i < 9; ++i) {
        if (b.version_text[44 + i] != date[i]) return false;
    }
    return b.version_text[53] == '\0';
}

inline constexpr BuildConstants THIS_BUILD = build_for_width(VESADISP_WIDTH);
static_assert(THIS_BUILD.screen_width == VESADISP_WIDTH, "no build of that width");
static_assert(version_text_well_formed(BUILDS[0]) && version_text_well_formed(BUILDS[1]) &&
              version_text_well_formed(BUILDS[2]) && version_text_well_formed(BUILDS[3]) &&
              version_text_well_formed(BUILDS[4]));

inline constexpr std::uint16_t SCREEN_WIDTH = THIS_BUILD.screen_width;
inline constexpr std::uint16_t SCREEN_HEIGHT = THIS_BUILD.screen_height;
inline constexpr std::uint16_t SCALE_SPAN = THIS_BUILD.scale_span;
inline constexpr const char* VERSION_TEXT = THIS_BUILD.version_text;

}  // namespace vesadisp
