/*
 * Prints bitmaps through a printer module's entry table. It reads the page geometry from the
 * module, plans every source into page tiles, and then calls begin_output. Each page row is filled
 * into the module's row buffer and sent with send_row, with a page_break between pages and
 * end_output last. Output stops at the first status with carry set, and describe_status turns that
 * status into a message for the user.
 */
#include "host/ljprint/print_job.h"

#include "host/ljprint/page_layout.h"

namespace {

constexpr std::uint8_t STATUS_SHORT_WRITE = 14;

struct DosErrorName {
    std::uint16_t code;
    const char* text;
};
constexpr DosErrorName DOS_ERRORS[] = {
    {5, "access denied"},
    {6, "invalid handle"},
    {29, "write fault"},
    {31, "general failure"},
};

// The page as the module describes it.
PageGeometry page_geometry(const PrinterParams& params, std::string& error) {
    PageGeometry page{params.dots_per_row, params.page_rows, params.row_buffer_size};
    // The row buffer must hold one bit per dot; for example, 2400 dots need at least 300 bytes.
    // The geometry is returned even when it is rejected, and callers go by error.
    if (page.dots_per_row == 0 || page.rows == 0 || page.row_bytes * 8 < page.dots_per_row) {
        error = "the printer driver module reports an unusable page geometry";
    }
    return page;
}

}  // namespace

std::string describe_status(LedgerStatus status) {
    // Only the low byte is compared here, while the table below matches all of ax. So ax 0x010E
    // reads as a short write.
    if ((status.ax & 0xFF) == STATUS_SHORT_WRITE) {
        return "the output took fewer bytes than were sent (is the disk full?)";
    }
    for (const DosErrorName& known : DOS_ERRORS) {
        if (known.code == status.ax) return "write failed: " + std::string(known.text);
    }
    return "write failed with DOS error " + std::to_string(status.ax);
}

PrintOutcome print_sources(const LedgerEntries& entries, std::uint16_t handle, const std::vector<PrintSource>& sources,
                           const std::function<void(const PageProgress&)>& on_page) {
    PrintOutcome outcome;
    const PageGeometry page = page_geometry(*entries.get_device_params(), outcome.error);
    if (!outcome.error.empty()) return outcome;

    std::vector<PagePlan> plans;
    std::uint32_t pages = 0;
    for (const PrintSource& source : sources) {
        // Every source is planned before output begins, so the progress callback can be given the
        // total page count.
        plans.push_back(plan_pages(source.image, page));
        pages += static_cast<std::uint32_t>(plans.back().tiles.size());
    }

    // A status counts as failed only when carry is set; the message then goes into outcome.error.
    const auto failed = [&](LedgerStatus status) {
        if (!status.carry) return false;
        outcome.error = describe_status(status);
        return true;
    };
    if (failed(entries.begin_output(handle))) return outcome;
    // The pointer is fetched once; fill_page_row writes into this buffer before each send_row.
    std::uint8_t* row = entries.get_row_buffer();
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const PagePlan& plan = plans[s];
        for (const PageTile& tile : plan.tiles) {
            // page_break is sent only between pages, never before the first or after the last.
            if (outcome.pages_sent > 0 && failed(entries.page_break())) return outcome;
            on_page({outcome.pages_sent + 1, pages, &sources[s].name, tile.across, plan.tiles_across, tile.down,
                     plan.tiles_down});
            for (std::uint32_t y = 0; y < page.rows; ++y) {
                fill_page_row(sources[s].image, page, tile, y, row);
                if (failed(entries.send_row())) return outcome;
            }
            // pages_sent counts only pages whose rows were all accepted, so after a failure it
            // tells how many pages got through.
            ++outcome.pages_sent;
        }
    }
    // A failing end_output still sets the error, but the page count is left as it stands.
    failed(entries.end_output());
    return outcome;
}
