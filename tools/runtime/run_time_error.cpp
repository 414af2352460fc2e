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
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = HEX_DIGITS[(unsigned{value} >> shift) & 0xFu];
    return out;
}

struct ErrorDescription {
    uint16_t number;
    const char* text;
};

constexpr ErrorDescription ERROR_DESCRIPTIONS[] = {
    {2, "file not found: check the file name"},
    {3, "path not found: a directory in the file name does not exist"},
    {4, "too many open files"},
    {5, "access denied: the file is read-only, in use, or a directory, or the directory cannot be written"},
    {6, "invalid file handle"},
    {8, "not enough memory"},
    {12, "invalid file access code"},
    {15, "invalid drive"},
    {21, "drive not ready"},
    {25, "seek error"},
    {29, "write fault: the device could not be written"},
    {30, "read fault: the device could not be read"},
    {31, "general failure of the disk or device"},
    {32, "sharing violation: the file is in use"},
    {80, "the file exists"},
    {RT_DISK_READ_ERROR, "disk read error: a file ended before the data it announced"},
    {RT_DISK_WRITE_ERROR, "disk write error: the disk is full; free some space and run again"},
    {RT_HEAP_OVERFLOW, "not enough memory"},
};

}  // namespace

RunTimeErrorReport format_run_time_error(uint16_t number, CallSite site) {
    RunTimeErrorReport report{};
    char* out = append(report.text, "Runtime error ");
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
    for (const ErrorDescription& entry : ERROR_DESCRIPTIONS) {
        if (entry.number == number) return entry.text;
    }
    return "DOS error";
}

}  // namespace rt
