// Finds and loads the printer driver module: lib/ljledger.so beside the bin/ folder of ljprint.
#pragma once

#include <memory>
#include <string>

#include "printer/ledger_entries.h"

class LoadedModule {
public:
    // Loads the module at `path`; on failure returns nothing and sets `error`.
    static std::unique_ptr<LoadedModule> load(const std::string& path, std::string& error);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const LedgerEntries& entries() const { return *entries_; }

private:
    LoadedModule(void* library, const LedgerEntries* entries) : library_(library), entries_(entries) {}
    void* library_;
    const LedgerEntries* entries_;
};

// ../lib/ljledger.so relative to the running executable.
std::string default_module_path();
