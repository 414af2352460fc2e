// The demo CAD screen at every resolution against its golden fingerprints: any change to a drawing
// routine that the scene uses shows up here, on purpose. After an intended change, look at the new
// pictures (make demo) and regenerate the fingerprints with scripts/update-demo-goldens.sh.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/vesahost/display_session.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/script_runner.h"

namespace {

constexpr int BLOCK = 8;  // the screen is fingerprinted as 8 x 8 blocks

// The screen downscaled to the sums of its 8 x 8 blocks, hashed (64-bit FNV-1a): one changed pixel
// changes its block's sum and so the fingerprint.
std::uint64_t fingerprint(const host::Picture& screen) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (int by = 0; by < screen.height; by += BLOCK) {
        for (int bx = 0; bx < screen.width; bx += BLOCK) {
            unsigned sum = 0;
            for (int y = by; y < by + BLOCK && y < screen.height; ++y) {
                for (int x = bx; x < bx + BLOCK && x < screen.width; ++x) sum += screen.at(x, y);
            }
            for (int i = 0; i < 2; ++i) {
                hash = (hash ^ ((sum >> (8 * i)) & 0xFFu)) * 0x100000001B3u;
            }
        }
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

std::string read_file(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// width -> fingerprint, from lines "WIDTH HEX".
std::map<int, std::string> read_goldens() {
    std::map<int, std::string> goldens;
    std::istringstream lines(read_file(DEMO_GOLDENS));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int width = 0;
        std::string value;
        if (fields >> width >> value) goldens[width] = value;
    }
    return goldens;
}

std::string demo_fingerprint(std::uint16_t width) {
    std::string error;
    const auto module = host::load_display_module(width, error);
    if (!module) return "no module: " + error;
    host::DisplaySession session(*module, pc::default_profile(), 0xA55A);
    std::ostringstream out;
    host::ScriptRunner runner(session, out, "default");
    runner.set_checking(false);  // the scene's calls are checked by the other tests
    std::istringstream scene(read_file(DEMO_SCENE));
    if (!runner.run(scene)) return "scene failed: " + runner.error();
    const auto screen = host::screen_picture(session);
    if (!screen) return "no display open at the end of the scene";
    return hex(fingerprint(*screen));
}

constexpr std::uint16_t WIDTHS[] = {640, 800, 1024, 1280, 1600};

TEST(DemoScreens, MatchTheirGoldenFingerprints) {
    // DEMO_GOLDENS_WRITE=1 writes the fingerprints found instead (scripts/update-demo-goldens.sh).
    if (std::getenv("DEMO_GOLDENS_WRITE") != nullptr) {
        std::ofstream file(DEMO_GOLDENS);
        file << "# The demo CAD screen (examples/display/cad_screen.txt): width and fingerprint of the screen.\n"
                "# Written by scripts/update-demo-goldens.sh.\n";
        for (const std::uint16_t width : WIDTHS) file << width << " " << demo_fingerprint(width) << "\n";
        GTEST_SKIP() << "wrote " << DEMO_GOLDENS;
    }
    const std::map<int, std::string> goldens = read_goldens();
    for (const std::uint16_t width : WIDTHS) {
        const auto golden = goldens.find(width);
        ASSERT_NE(golden, goldens.end()) << "no golden fingerprint for " << width << " in " << DEMO_GOLDENS;
        EXPECT_EQ(demo_fingerprint(width), golden->second)
            << "the demo CAD screen at width " << width << " changed. If the drawing change is intended, "
            << "look at the pictures (make demo) and run scripts/update-demo-goldens.sh";
    }
}

}  // namespace
