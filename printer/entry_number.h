// The module's seven entries by number, in image order: entry n is the jump at offset 3 n.
#pragma once

namespace ljledger {

enum EntryNumber : unsigned char {
    INIT_MODULE,
    GET_DEVICE_PARAMS,
    GET_ROW_BUFFER,
    BEGIN_OUTPUT,
    END_OUTPUT,
    PAGE_BREAK,
    SEND_ROW,
};

}  // namespace ljledger
