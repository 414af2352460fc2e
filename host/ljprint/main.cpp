// ljprint: prints monochrome images as ledger pages through the ljledger printer driver module.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>

#include "host/ljprint/image_file.h"
#include "host/ljprint/module_loader.h"
#include "host/ljprint/options.h"
#include "host/ljprint/print_job.h"
#include "host/ljprint/row_list.h"
#include "host/ljprint/test_page.h"

namespace {

constexpr int EXIT_USAGE = 2;

// A caller may start the program with standard input, output or error closed. The output file
// would then be opened on that number, and the banner and progress lines would land in the
// print. Each closed one is pointed at /dev/null instead (open takes the lowest free number).
void keep_standard_descriptors_open() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0 && null != fd) close(null);
        }
    }
}

int fail(const std::string& message) {
    std::cout.flush();
    std::cerr << "ljprint: " << message << "\n";
    return EXIT_FAILURE;
}

bool load_images(const std::vector<std::string>& paths, std::vector<PrintSource>& sources, std::string& error) {
    for (const std::string& path : paths) {
        LoadedImage loaded = load_image(path);
        if (!loaded.image) {
            error = "cannot read image " + path + ": " + loaded.error;
            return false;
        }
        sources.push_back({path, std::move(*loaded.image)});
    }
    return true;
}

PrintSource test_page(const PrinterParams& params) {
    return {"test page", make_test_page(params.dots_per_row, params.page_rows, params.dots_per_inch)};
}

// Printing onto one of the images would destroy it before it is read.
bool output_is_an_input(const std::string& output, const std::vector<std::string>& images) {
    struct stat out {};
    if (stat(output.c_str(), &out) != 0) return false;
    for (const std::string& image : images) {
        struct stat in {};
        if (stat(image.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
            return true;
        }
    }
    return false;
}

// An existing file without any write permission bit is read-only, as DOS's read-only attribute
// is: it is not opened for writing whoever asks (root included), as RASTUN and LAYMERGE refuse it.
bool read_only_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

// The driver sets a terminal raw; the terminal is given back as it was.
class TerminalKeeper {
public:
    explicit TerminalKeeper(int fd) : fd_(fd), saved_(isatty(fd) && tcgetattr(fd, &modes_) == 0) {}
    ~TerminalKeeper() {
        if (saved_) tcsetattr(fd_, TCSADRAIN, &modes_);
    }

private:
    int fd_;
    termios modes_{};
    bool saved_;
};

void show_page(const PageProgress& progress) {
    std::cout << "page " << progress.page << " of " << progress.pages << ": " << *progress.name;
    if (progress.tiles_across > 1 || progress.tiles_down > 1) {
        std::cout << ", part " << progress.across << " of " << progress.tiles_across << " across, " << progress.down
                  << " of " << progress.tiles_down << " down";
    }
    std::cout << std::endl;
}

int run(const Options& options) {
    const std::string output = options.output.empty() ? default_output_name(options.images) : options.output;
    if (output_is_an_input(output, options.images)) {
        return fail("the output " + output + " is one of the images; choose another with -o");
    }
    if (read_only_file(output)) {
        return fail("cannot open " + output +
                    " for writing: the file is read-only (access denied, DOS error 5); "
                    "make it writable or choose another file with -o");
    }

    std::string error;
    std::vector<PrintSource> sources;
    if (!load_images(options.images, sources, error)) return fail(error);

    const std::unique_ptr<LoadedModule> module = LoadedModule::load(default_module_path(), error);
    if (!module) return fail(error);
    const LedgerEntries& driver = module->entries();

    std::cout.flush();
    const LedgerStatus started = driver.init_module();
    std::cout << "\n";  // the driver's notice line ends without a line break
    if (started.carry) std::cout << "(the driver could not shrink its memory; printing anyway)\n";

    if (sources.empty()) sources.push_back(test_page(*driver.get_device_params()));

    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return fail("cannot open " + output + " for writing: " + std::strerror(errno) +
                    "; choose another file or device with -o");
    }
    if (fd > 0xFFFF) {
        close(fd);
        return fail("too many files are open to give the driver a 16-bit handle");
    }

    PrintOutcome outcome;
    std::string rows;
    {
        TerminalKeeper keeper(fd);
        const LedgerEntries& entries = options.emit_rows.empty() ? driver : recording_entries(driver, rows);
        outcome = print_sources(entries, static_cast<std::uint16_t>(fd), sources, show_page);
    }
    if (!options.emit_rows.empty() &&
        !write_row_list(options.emit_rows, rows, driver.get_device_params()->row_buffer_size)) {
        return fail("cannot write the row list " + options.emit_rows);
    }
    const off_t written = lseek(fd, 0, SEEK_CUR);
    if (close(fd) != 0 && outcome.error.empty()) outcome.error = std::strerror(errno);
    if (!outcome.error.empty()) {
        return fail("printing to " + output + " failed after " + std::to_string(outcome.pages_sent) +
                    " page(s): " + outcome.error + "; the output is incomplete");
    }
    std::cout << outcome.pages_sent << (outcome.pages_sent == 1 ? " page" : " pages");
    if (written > 0) std::cout << ", " << written << " bytes";
    std::cout << " written to " << output << "\n";
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    keep_standard_descriptors_open();
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.options) {
        std::cerr << "ljprint: " << parsed.error << "\n" << USAGE;
        return EXIT_USAGE;
    }
    if (parsed.options->help) {
        std::cout << USAGE;
        return EXIT_SUCCESS;
    }
    try {
        return run(*parsed.options);
    } catch (const std::bad_alloc&) {
        return fail("there is not enough memory for this image; print a smaller one or free some memory");
    }
}
