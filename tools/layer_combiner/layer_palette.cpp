#include "tools/layer_combiner/layer_palette.h"

#include "tools/layer_combiner/bmp_header.h"

namespace laymerge {

static_assert(LAYER_PALETTE.size() == OUTPUT_PALETTE_BYTES);
// Entry 24 repeats base colour 8 (dark grey), entry 255 base colour 15 (white).
static_assert(LAYER_PALETTE[24 * 4] == 80 && LAYER_PALETTE[24 * 4 + 2] == 80);
static_assert(LAYER_PALETTE[255 * 4] == 255 && LAYER_PALETTE[255 * 4 + 1] == 254 && LAYER_PALETTE[255 * 4 + 2] == 252 &&
              LAYER_PALETTE[255 * 4 + 3] == 0);

}  // namespace laymerge
