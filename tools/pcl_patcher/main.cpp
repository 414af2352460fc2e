// RASTUN's entry point.

#include "tools/pcl_patcher/rastun.h"
#include "tools/runtime/program.h"

// run_rastun's exit code goes to end_program, narrowed to one byte.
int main(int argc, char** argv) { rt::end_program(static_cast<uint8_t>(rastun::run_rastun(argc, argv))); }
