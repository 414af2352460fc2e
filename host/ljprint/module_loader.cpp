/*
 * Finds the printer driver module from the running program's own path and opens it with dlopen,
 * then gets its LedgerEntries table through the finder function it exports. The LoadedModule that
 * load returns owns the library handle and closes it when destroyed, so the table from entries()
 * must not outlive it.
 */
#include "host/ljprint/module_loader.h"

#include <dlfcn.h>

#include <filesystem>

namespace {
constexpr const char* MODULE_FILE = "ljledger.so";
}

std::string default_module_path() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If /proc/self/exe cannot be read, the fallback path is relative to the working directory,
    // not to the program.
    if (error) return std::string("../lib/") + MODULE_FILE;
    return (self.parent_path().parent_path() / "lib" / MODULE_FILE).string();
}

std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& path, std::string& error) {
    if (!std::filesystem::exists(path)) {
        error = "printer driver module " + path +
                " is missing; build it (target ljledger) "
                "so that it lies in lib/ beside the bin/ folder that holds ljprint";
        return nullptr;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = std::string("cannot load printer driver module: ") + dlerror();
        return nullptr;
    }
    auto find = reinterpret_cast<LjledgerEntriesFn>(dlsym(library, LJLEDGER_ENTRIES_SYMBOL));
    const LedgerEntries* entries = find ? find() : nullptr;
    // Whether the symbol is missing or the finder returns null, the library is closed again before
    // load fails.
    if (!entries) {
        dlclose(library);
        error = path + " is not a printer driver module (it has no " + LJLEDGER_ENTRIES_SYMBOL + " table)";
        return nullptr;
    }
    return std::unique_ptr<LoadedModule>(new LoadedModule(library, entries));
}

LoadedModule::~LoadedModule() { dlclose(library_); }
