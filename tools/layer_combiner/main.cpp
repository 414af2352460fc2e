/*
 * Hands the command line to run_laymerge, the layer combiner's whole program.
 */
#include "tools/layer_combiner/laymerge.h"

int main(int argc, char** argv) { laymerge::run_laymerge(argc, argv); }
