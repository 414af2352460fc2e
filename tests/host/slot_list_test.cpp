// vesahost's slot table is made from the display's slot list: the parameter names it reads from
// the list's text, and every listed slot found by its name under its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/module/slot_list.h"
#include "host/vesahost/slot_table.h"

namespace {

using Names = std::vector<std::string>;

TEST(SlotListTest, ReadsParameterNames) {
    const struct {
        const char* parameters;
        Names names;
    } cases[] = {
        {"()", {}},
        {"( )", {}},
        {"(Byte colour)", {"colour"}},
        {"(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out)",
         {"buffer_segment_out", "scale_wanted", "status_out"}},
        {"( Word  x_1 ,Word y_1 )", {"x_1", "y_1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(host::parameter_names(c.parameters), c.names) << c.parameters;
}

TEST(SlotListTest, VesahostFindsEverySlotByItsNameUnderItsNumber) {
    ASSERT_EQ(host::slots().size(), std::size(vesadisp::SLOT_NAMES));
    for (const vesadisp::SlotName& listed : vesadisp::SLOT_NAMES) {
        const host::Slot* slot = host::find_slot(listed.name);
        ASSERT_NE(slot, nullptr) << listed.name;
        EXPECT_EQ(slot->number, listed.number) << listed.name;
    }
}

// A script writes values for the parameters the driver reads, in order; it never writes the
// output variables, which the runner supplies and prints.
TEST(SlotListTest, ScriptWritesTheParametersTheDriverReads) {
    const struct {
        const char* slot;
        Names script_arguments;
    } cases[] = {
        {"open_display", {"scale_wanted"}},
        {"get_screen_max", {}},
        {"close_display", {}},
        {"draw_cstring_at", {"limit", "text", "x", "y", "size"}},
        {"draw_long_arc", {"x_c", "y_c", "x_1", "y_1", "x_2", "y_2", "radius", "width", "end_style"}},
    };
    for (const auto& c : cases) {
        const host::Slot* slot = host::find_slot(c.slot);
        ASSERT_NE(slot, nullptr) << c.slot;
        EXPECT_EQ(slot->script_arguments, c.script_arguments) << c.slot;
    }
}

}  // namespace
