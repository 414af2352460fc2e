#include "display/core/driver_state.h"

namespace vesadisp {

Driver driver;

}  // namespace vesadisp
