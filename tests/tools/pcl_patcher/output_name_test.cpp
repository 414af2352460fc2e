/*
 * Checks how rastun::output_name turns a command-line path into the output file name.
 */
#include "tools/pcl_patcher/output_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutputName, NamePartCutToEightWithPclInTheCurrentDirectory) {
    struct Case {
        const char* argument;
        const char* output;
    };
    const Case cases[] = {
        {"C:\\DIR\\PLOT.PRN", "PLOT.pcl"},
        {"A.B.C", "A.pcl"},
        {"plot.prn", "plot.pcl"},
        {"PLOT", "PLOT.pcl"},
        {"verylongname.prn", "verylong.pcl"},
        {"exactly8.prn", "exactly8.pcl"},
        {"C:PLOT.PRN", "PLOT.pcl"},
        {"/home/user/prints/board.prn", "board.pcl"},
        {"prints.old/board", "board.pcl"},
        {"..\\up/mixed\\name.x", "name.pcl"},
        {"dir/.hidden", ".pcl"},
        {"dir/", ".pcl"},
    };
    // The cases show that backslash, slash and drive colon all end the directory part. The name is
    // cut at its first dot and to eight characters, then ".pcl" is added.
    for (const Case& c : cases) EXPECT_EQ(std::string(rastun::output_name(c.argument).text), c.output) << c.argument;
}

}  // namespace
