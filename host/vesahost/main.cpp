// vesahost: loads a display driver module into a virtual PC and runs it.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "host/vesahost/display_session.h"

int main() {
    std::string error;
    auto module = host::load_display_module(640, error);
    if (!module) {
        std::cerr << "vesahost: " << error << "\n";
        return 1;
    }
    host::DisplaySession session(*module, pc::default_profile(), 0xA55B);
    const std::uint8_t status = session.open(1);
    session.table().close_display();
    std::cout << session.machine().console() << "status=" << int(status) << "\n";
    return 0;
}
