// The five builds of the driver, one a resolution. build_config.h picks this build's row; hosts
// read the whole table to know which builds exist.
#pragma once
#include <cstdint>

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
static_assert(version_text_well_formed(BUILDS[0]) && version_text_well_formed(BUILDS[1]) &&
              version_text_well_formed(BUILDS[2]) && version_text_well_formed(BUILDS[3]) &&
              version_text_well_formed(BUILDS[4]));

}  // namespace vesadisp
