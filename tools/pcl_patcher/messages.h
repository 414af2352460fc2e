#pragma once
// The texts RASTUN writes, in the order it writes them.

namespace rastun {

constexpr char PROGRAM_NAME[] = "RASTUN";

// Credit lines: "Produced by " MAKER DATE_AND_PLACE, then "Homepage : " ADDRESSES.
constexpr char CREDIT_PRODUCED_BY[] = "Produced by ";
constexpr char CREDIT_MAKER[] = "Tarvo Support Suite";
constexpr char CREDIT_DATE_AND_PLACE[] = ", December 2026, Tampere";
constexpr char CREDIT_HOMEPAGE[] = "Homepage : ";
constexpr char CREDIT_ADDRESSES[] = "http://tarvo-suite.example.org  http://example.org/tarvo";

// Usage, when there is no argument.
constexpr const char* USAGE_LINES[] = {
    "Tarvo PCL or WIN95/98 HP LaserJet Series II file to Alchemy patch & optimizer ",
    "",
    "Usage: RASTUN.EXE _input_file_",
    "Output file be with the same name and *.PCL extension.",
};

constexpr char TEXT_ANALYZE[] = "Analyze ...";
constexpr char TEXT_STRINGS[] = " strings.";
constexpr char TEXT_NOT_UNDERSTOOD[] =
    "I understand only 300DPI Tarvo HP Printer or WIN95/98 HP LaserJet Series II !!!";
constexpr char TEXT_WRITE[] = "Write...";
constexpr char TEXT_OK[] = "O'k.";

// Refusal when the output would replace the input: "The output file " NAME " would overwrite the
// input file itself." and the advice on the next line.
constexpr char TEXT_SAME_FILE_BEFORE[] = "The output file ";
constexpr char TEXT_SAME_FILE_AFTER[] = " would overwrite the input file itself.";
constexpr char TEXT_SAME_FILE_ADVICE[] =
    "Nothing was written. Run RASTUN from another directory or rename the input file.";

}  // namespace rastun
