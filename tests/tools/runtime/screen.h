#pragma once
// A small terminal screen for golden transcripts: it plays back what a program sent to a
// terminal (text, CR, LF, cursor moves, colours) and shows the screen the user ends up with, so
// a golden does not depend on how many times a counter was redrawn.

#include <string>

namespace test_support {

// The final screen, one line per row written, trailing unwritten cells dropped. Colour changes
// inside a row are shown as tags where they happen: "{14 on 4}" foreground 14 on background 4,
// "{12}" foreground 12 on the normal background, "{}" the normal colours. Every row starts in the
// normal colours. Unknown escape sequences are shown as "{?...}" so they cannot pass unseen.
std::string render_screen(const std::string& terminal_output);

}  // namespace test_support
