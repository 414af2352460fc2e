// Hands the driver the virtual PC it runs in (the hosted stand-in for being loaded by DOS).
#pragma once
#include "pc/port.h"

namespace vesadisp::platform {
void attach(const PcPort& port);
}
