// The scene vesahost draws when it is given no script. It grows with the driver's operations.
#pragma once

namespace host {

inline constexpr const char* DEMO_SCRIPT =
    R"(# vesahost demo scene: lines of every direction, dashed and bold lines, blocks, wide traces, long arcs
open_display 2
get_screen_max
set_window 0 0 639 479
set_screen_offset 0 0
clear_block 0 0 639 479
# a dot grid behind the drawing, every 16 units
set_colour 7
draw_dot_grid 16
# a frame round the screen, drawn from the current position
set_colour 15
move_to 0 0
draw_line_by 639 0
draw_line_by 0 479
draw_line_by -639 0
draw_line_by 0 -479
# a star of solid lines, one in every direction
set_colour 9
draw_line 165 135 275 135
set_colour 10
draw_line 165 135 273 156
set_colour 11
draw_line 165 135 267 177
set_colour 12
draw_line 165 135 256 196
set_colour 13
draw_line 165 135 243 213
set_colour 14
draw_line 165 135 226 226
set_colour 9
draw_line 165 135 207 237
set_colour 10
draw_line 165 135 186 243
set_colour 11
draw_line 165 135 165 245
set_colour 12
draw_line 165 135 144 243
set_colour 13
draw_line 165 135 123 237
set_colour 14
draw_line 165 135 104 226
set_colour 9
draw_line 165 135 87 213
set_colour 10
draw_line 165 135 74 196
set_colour 11
draw_line 165 135 63 177
set_colour 12
draw_line 165 135 57 156
set_colour 13
draw_line 165 135 55 135
set_colour 14
draw_line 165 135 57 114
set_colour 9
draw_line 165 135 63 93
set_colour 10
draw_line 165 135 74 74
set_colour 11
draw_line 165 135 87 57
set_colour 12
draw_line 165 135 104 44
set_colour 13
draw_line 165 135 123 33
set_colour 14
draw_line 165 135 144 27
set_colour 9
draw_line 165 135 165 25
set_colour 10
draw_line 165 135 186 27
set_colour 11
draw_line 165 135 207 33
set_colour 12
draw_line 165 135 226 44
set_colour 13
draw_line 165 135 243 57
set_colour 14
draw_line 165 135 256 74
set_colour 9
draw_line 165 135 267 93
set_colour 10
draw_line 165 135 273 114
# dashed lines
set_colour 14
draw_dashed_line 330 24 620 24
draw_dashed_line 330 32 620 42
draw_dashed_line 330 40 620 60
draw_dashed_line 330 48 620 78
draw_dashed_line 330 56 620 96
draw_dashed_line 330 110 330 250
draw_dashed_line 340 250 420 110
# bold lines at scale 1: steep, shallow, diagonal, anti-diagonal, vertical, horizontal
set_colour 10
draw_bold_line 360 120 380 200
draw_bold_line 400 130 480 150
draw_bold_line 400 160 440 200
draw_bold_line 450 200 490 160
draw_bold_line 510 120 510 200
draw_bold_line 530 200 620 200
# the same shapes at scale 2: twice the world units per pixel
push_state
set_scale 2
set_window 0 0 1279 959
set_colour 12
draw_bold_line 720 440 760 600
draw_bold_line 800 460 960 500
draw_bold_line 800 520 880 600
draw_bold_line 900 600 980 520
draw_bold_line 1020 440 1020 600
draw_bold_line 1060 600 1240 600
pop_state
# blocks: filled, cleared inside, inverted across both
set_colour 4
fill_block 20 270 220 460
clear_block 60 310 140 390
invert_block 100 350 280 440
set_colour 2
fill_block 240 270 300 330
# a block kept aside, painted over and put back
set_colour 6
fill_block 330 320 620 460
set_colour 15
draw_line 340 330 340 450
draw_line 376 330 376 450
draw_line 412 330 412 450
draw_line 448 330 448 450
draw_line 484 330 484 450
draw_line 520 330 520 450
draw_line 556 330 556 450
draw_line 592 330 592 450
draw_dashed_line 330 390 620 390
save_block 330 320 620 460
set_colour 13
fill_block 325 312 625 468
restore_block
# wide traces and long arcs in 32-bit coordinates, ten units a pixel
set_long_window 0 0 6399 4799 10
set_colour 11
draw_long_trace 5350 1100 6250 1100 70 2
set_colour 12
draw_long_trace 5350 1300 6250 1550 90 1
set_colour 13
draw_long_trace 5400 1780 5850 1780 70 3
set_colour 14
draw_long_trace 5950 1680 6250 1880 50 4
set_colour 10
draw_long_arc 3200 2620 2600 2620 3200 2020 600 100 2
set_colour 9
draw_long_arc 3200 2620 2800 2620 3200 2220 400 60 3
draw_long_circle 3200 2620 100 1
# a one-bit "F" in the eight orientations: four turns, then the same mirrored
set_colour 14
move_to 10 10
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 0 0 11 7 0
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 1
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 2
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 3
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 -51 20 11 7 4
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 5
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 6
draw_bitmap "FFF0 C000 C000 FF00 C000 C000 C000 C000" 8 2 17 0 11 7 7
# the pointer over everything, with its crosshair
set_crosshair 1
set_cursor 1 300 170
counters
)";

}  // namespace host
