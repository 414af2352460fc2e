// vesahost's slot table against the display's one slot list: every slot under the same number,
// and the values a script writes for it named and ordered as the list's parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "display/module/slot_list.h"
#include "host/vesahost/slots.h"

namespace {

// "(Type name, Type name)" as the slot list writes a parameter list: the names.
std::vector<std::string> parameter_names(const std::string& parameters) {
    std::vector<std::string> names;
    std::stringstream list(parameters.substr(1, parameters.size() - 2));
    for (std::string parameter; std::getline(list, parameter, ',');) {
        const auto end = parameter.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        const auto start = parameter.find_last_of(' ', end);
        names.push_back(parameter.substr(start == std::string::npos ? 0 : start + 1, end - start));
    }
    return names;
}

TEST(SlotListTest, ReadsParameterNames) {
    EXPECT_EQ(parameter_names("()"), std::vector<std::string>{});
    EXPECT_EQ(parameter_names("(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out)"),
              (std::vector<std::string>{"buffer_segment_out", "scale_wanted", "status_out"}));
}

TEST(SlotListTest, VesahostHasEverySlotUnderItsNumberWithItsParameters) {
    ASSERT_EQ(host::slots().size(), std::size(vesadisp::SLOT_NAMES));
    for (const vesadisp::SlotName& listed : vesadisp::SLOT_NAMES) {
        SCOPED_TRACE(listed.name);
        const host::Slot* slot = host::find_slot(listed.name);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->number, listed.number);
        // The scripted values are the parameters less the ones the driver writes, in order.
        const std::vector<std::string> names = parameter_names(listed.parameters);
        auto next = names.begin();
        for (const std::string& argument : slot->script_arguments) {
            next = std::find(next, names.end(), argument);
            ASSERT_NE(next, names.end()) << argument << " is not a parameter of " << listed.parameters;
            ++next;
        }
    }
}

}  // namespace
