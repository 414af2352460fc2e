// Throughput of send_row into a file: rows per second and bytes per second of PCL written.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "printer/ledger_driver.h"

namespace {

using namespace ljledger;

// A scratch output; emptied after every page's worth of rows so the file stays small.
class ScratchOutput {
public:
    explicit ScratchOutput(const char* device) {
        if (device) {
            fd_ = open(device, O_WRONLY);
        } else {
            const char* tmp = std::getenv("TMPDIR");
            path_ = std::string(tmp ? tmp : "/tmp") + "/ljledger_bench_XXXXXX";
            fd_ = mkstemp(path_.data());
        }
    }
    ~ScratchOutput() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    void rewind() {
        if (path_.empty()) return;
        if (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0) std::abort();
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Rows whose last ink is at byte `range(0) - 1` (0: an all-white row, sent as one byte).
// items_per_second is rows per second.
void send_rows(benchmark::State& bench, const char* device) {
    const auto inked = static_cast<std::uint16_t>(bench.range(0));
    ScratchOutput output(device);
    if (output.fd() < 0) {
        bench.SkipWithError("cannot open the scratch output");
        return;
    }
    LedgerState ledger = initial_ledger_state();
    for (std::uint16_t i = 0; i < inked; ++i) ledger.row_buffer[i] = 0x55;
    if (begin_output(ledger, static_cast<std::uint16_t>(output.fd())).carry) {
        bench.SkipWithError("begin_output failed");
        return;
    }
    std::uint32_t rows_on_page = 0;
    for (auto _ : bench) {
        if (send_row(ledger).carry) {
            bench.SkipWithError("send_row failed");
            return;
        }
        if (++rows_on_page == PAGE_ROWS) {
            output.rewind();
            rows_on_page = 0;
        }
    }
    const std::int64_t row_size = ROW_HEADER.size() + (inked ? inked : 1);
    bench.SetItemsProcessed(bench.iterations());
    bench.SetBytesProcessed(bench.iterations() * row_size);
}

void send_row_to_file(benchmark::State& bench) { send_rows(bench, nullptr); }
void send_row_to_null_device(benchmark::State& bench) { send_rows(bench, "/dev/null"); }

}  // namespace

BENCHMARK(send_row_to_file)->Arg(394)->Arg(100)->Arg(0);
BENCHMARK(send_row_to_null_device)->Arg(394)->Arg(0);

BENCHMARK_MAIN();
