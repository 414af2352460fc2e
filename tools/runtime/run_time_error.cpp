/*
 * Builds the fixed-size run-time error report text and finds a plain description for an error
 * number, checking the programs' own numbers before DOS's.
 */
#include "tools/runtime/run_time_error.h"

#include "tools/runtime/dos_error.h"

namespace rt {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

char* append(char* out, const char* text) {
    while (*text != '\0') *out++ = *text++;
    return out;
}

char* append_hex4(char* out, uint16_t value) {
    // Four hex digits, most significant first: 0x1A2B gives 1, A, 2, B.
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = HEX_DIGITS[(unsigned{value} >> shift) & 0xFu];
    return out;
}

// The programs' own run-time errors; DOS's codes are described in common/dos_error.h.
struct ErrorDescription {
    uint16_t number;
    const char* text;
};

constexpr ErrorDescription RUN_TIME_DESCRIPTIONS[] = {
    {RT_DISK_READ_ERROR, "disk read error: a file ended before the data it announced"},
    {RT_DISK_WRITE_ERROR, "disk write error: the disk is full; free some space and run again"},
    {RT_HEAP_OVERFLOW, "not enough memory"},
};

}  // namespace

RunTimeErrorReport format_run_time_error(uint16_t number, CallSite site) {
    RunTimeErrorReport report{};
    char* out = append(report.text, "Runtime error ");
    // Only the last three decimal digits are shown, so 1234 prints as 234; this keeps the text
    // within RUN_TIME_ERROR_REPORT_SIZE.
    const uint16_t shown = static_cast<uint16_t>(number % 1000u);
    *out++ = static_cast<char>('0' + shown / 100u);
    *out++ = static_cast<char>('0' + shown / 10u % 10u);
    *out++ = static_cast<char>('0' + shown % 10u);
    out = append(out, " at ");
    out = append_hex4(out, site.segment);
    *out++ = ':';
    out = append_hex4(out, site.offset);
    out = append(out, ".\r\n");
    *out = '\0';
    return report;
}

const char* describe_error(uint16_t number) {
    for (const ErrorDescription& entry : RUN_TIME_DESCRIPTIONS) {
        if (entry.number == number) return entry.text;
    }
    // Numbers not in the table go to the DOS list; a null from it gives a generic text, so the
    // result is never null.
    const char* dos_text = dos_error::describe(number);
    return dos_text != nullptr ? dos_text : "DOS error";
}

}  // namespace rt
