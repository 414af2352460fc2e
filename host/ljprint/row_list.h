// A print as the DOS stand-in host replays it (ljprint --emit-rows, LJHOST.EXE): the output
// entries in call order, each row with the bytes the host put in the row buffer.
//
//   file   := "LJRL" row_bytes:u16 record* 'E'?
//   record := 'B' (begin_output) | 'R' row[row_bytes] (send_row) | 'P' (page_break) | 'E' (end_output)
#pragma once
#include <string>

#include "printer/ledger_entries.h"

// Entries that record every output call into `records` and then make it on `module`. One
// recording at a time.
const LedgerEntries& recording_entries(const LedgerEntries& module, std::string& records);

// Writes the recorded print; false when the file cannot be written.
bool write_row_list(const std::string& path, const std::string& records, std::uint16_t row_bytes);
