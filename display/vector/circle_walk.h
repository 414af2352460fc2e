// The midpoint circle walk over one octant, run four times to give the whole circle with every
// outline point, and every filled row, handed out exactly once.
#pragma once
#include <cstdint>

namespace vesadisp {

// The passes and the octants they turn the walk's point (a, b) into, as offsets (a', b') from the
// centre with b' counted upwards (towards lower y):
//   POLE_LOW      (a, b)    near the low-y pole
//   EQUATOR_LOW   (b, a)    near the equator, low-y side
//   EQUATOR_HIGH  (b, -a)   near the equator, high-y side; nothing at a = 0 (pass 1 has it)
//   POLE_HIGH     (a, -b)   near the high-y pole
enum CirclePass : std::uint8_t { POLE_LOW = 0, EQUATOR_LOW = 1, EQUATOR_HIGH = 2, POLE_HIGH = 3 };

// Walks a circle of `r` pixels whose pixel steps are `step` world units long, calling
// emit(a', b') for each point of the outline (filled = false) or for the widest point of each row
// (filled = true), a' >= 0. The offsets are of type Coord (32-bit for the 16-bit world, 64-bit for
// the 32-bit one); the error terms are of type Error (Coord unless given) and wrap as that type
// does (the long circles keep them in 16 bits, which limits their radius to what 1 - 2r fits in).
//
// The closed form is a^2 + b^2 = r^2: b steps down (a diagonal step) when the midpoint between the
// two candidate pixels lies outside the circle, which the error e tracks with the increments dE and
// dSE instead of squares. Outline: passes 0 and 3 hand out the points with a <= b, passes 1 and 2
// those with a > b, so the 45-degree point comes from the poles' passes only, and pass 2 skips the
// equator point that pass 1 has. Fill: in passes 1 and 2 the row changes at every step, in passes
// 0 and 3 only on a diagonal step, so there the point goes out just before b moves, when it is the
// widest of its row; the last a = b row follows the loop.
template <typename Coord, typename Error = Coord, typename Emit>
void walk_circle(std::int32_t r, Coord step, bool filled, Emit emit) {
    for (std::uint8_t pass = POLE_LOW; pass <= POLE_HIGH; ++pass) {
        const bool pole_pass = pass == POLE_LOW || pass == POLE_HIGH;
        const auto hand_out = [&](Coord a, Coord b) {
            switch (pass) {
            case POLE_LOW: return emit(a, b);
            case EQUATOR_LOW: return emit(b, a);
            case EQUATOR_HIGH:
                if (a != 0) emit(b, -a);
                return;
            default: return emit(a, -b);
            }
        };
        Coord a = 0, b = static_cast<Coord>(r) * step;
        Error e = static_cast<Error>(1 - r), d_e = 1, d_se = static_cast<Error>(1 - 2 * r);
        while (a < b) {
            if (!filled || !pole_pass) hand_out(a, b);
            d_e = static_cast<Error>(d_e + 2);
            if (e >= 0) {  // diagonal step
                if (filled && pole_pass) hand_out(a, b);
                d_se = static_cast<Error>(d_se + 4);
                e = static_cast<Error>(e + d_se);
                b -= step;
            } else {  // straight step
                d_se = static_cast<Error>(d_se + 2);
                e = static_cast<Error>(e + d_e);
            }
            a += step;
        }
        if (a == b && pole_pass) hand_out(a, b);
    }
}

}  // namespace vesadisp
