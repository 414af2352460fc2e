# The two commands of the README:
#   make demo   builds the suite and draws the display demo, the CAD screen, at every resolution
#               (build/demo-640.png ... build/demo-1600.png)
#   make test   builds and runs every test (with the checks of the display's layers and of the
#               house format), again under AddressSanitizer and UBSan,
#               checks that the DOS-bound sources still compile as 16-bit real-mode code,
#               and runs the DOS builds in the emulator against the virtual PC
#   make dos    builds the DOS files (build-dos/: VESA*.DRV, VDHOST.EXE, ...)
#   make bench-dos  times the benchmark workloads on the emulator at a fixed 10,000 cycles a
#               millisecond (emulated milliseconds, and the XMS cost on a 386); takes minutes
#   make dist   puts together the DOS package: build-dos/dist/TARVO/ and build-dos/TARVO.ZIP
#   make dos-demo  shows DEMO.BAT of the package in a DOSBox window (DEMO_WIDTH=640 ... 1280)
#   make fuzz   builds the fuzz targets with clang's libFuzzer and runs each FUZZ_S seconds
#               (make test runs them briefly; make fuzz FUZZ_S=600 runs them long)
JOBS ?= 2
DEMO_WIDTH ?= 1024
FUZZ_S ?= 5

.PHONY: all deps build demo test test-plain test-sanitized check-m16 dos dist dos-demo test-dos bench-dos fuzz clean format

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

DEMO_MODES := 640x480 800x600 1024x768 1280x1024 1600x1200

demo: build
	for mode in $(DEMO_MODES); do build/bin/vesahost --magic 0xA55A --mode $$mode --png build/demo-$${mode%x*}.png || exit 1; done

test-plain: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-sanitized: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS)

check-m16: deps
	scripts/check-m16.sh

dos: deps
	$(MAKE) -f dos/dos.mk -j $(JOBS)

dist: build dos
	scripts/make-dist.sh build build-dos

dos-demo: dist
	dos/run.sh -w -t 3600 build-dos/dist/TARVO DEMO.BAT $(DEMO_WIDTH)

test-dos: build dos dist
	scripts/check-real-mode.sh build-dos
	scripts/dos_figures.py check build-dos
	tests/dos/display_on_dos.sh build build-dos
	tests/dos/tools_on_dos.sh build build-dos
	tests/dos/printer_on_dos.sh build build-dos
	tests/dos/full_disk_on_dos.sh build build-dos
	tests/dos/demo_on_dos.sh build build-dos 1024
	bench/dos/run.sh build build-dos --smoke

bench-dos: build dos
	bench/dos/run.sh build build-dos

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz.sh build-fuzz $(FUZZ_S)

test: test-plain test-sanitized check-m16 test-dos fuzz

clean:
	rm -rf build build-asan build-dos build-fuzz

format:
	scripts/check-format.sh --fix
