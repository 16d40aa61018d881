# The two commands a user starts with:
#   make demo    install what is missing, build the programs, run each on samples
#   make check   install what is missing, build, run every test (also under
#                address and undefined-behaviour sanitizers, short fuzz runs,
#                and the Debian packages built, installed and run in a fresh root)
# Also: make build, make install [PREFIX=/usr/local] [DESTDIR=], make deb,
#       make deb-test, make bench, make format, make clean.
#
# Under CI=true a test that skips for a missing dependency fails `make check`.

PREFIX    ?= /usr/local
DESTDIR   ?=
BUILD     ?= build
ASAN      ?= build-asan
FUZZBUILD ?= build-fuzz
DEBDIR    ?= build/deb
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
STAGES    := $(BUILD)/stage-times.txt

CMAKE_FLAGS ?=

.PHONY: all build deps demo check test test-asan fuzz deb deb-test install bench format clean

all: build

deps:
	@scripts/install-deps

# Plain build: programs in build/bin, the calendar library in build/lib.
build:
	@if ! command -v cmake >/dev/null || ! command -v c++ >/dev/null; then scripts/install-deps; fi
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Installs and builds quietly (log in build/demo-build.log), then the demo.
demo:
	@JOBS=$(JOBS) scripts/demo $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

test:
	cmake -S . -B $(BUILD) -DSUITE_WERROR=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	scripts/ctest-run $(BUILD) -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN) -DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    scripts/ctest-run $(ASAN) -j $(JOBS) -LE browser

# Every fuzz target for FUZZ_SECONDS, JOBS of them side by side.
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS)
	scripts/fuzz-run $(FUZZBUILD)/fuzz $(FUZZ_SECONDS) $(JOBS)

# The Debian packages (debian/) into build/deb/, checked with lintian.
deb:
	scripts/deb-build $(DEBDIR) $(JOBS)

# The packages installed into a fresh Debian root, each program run once.
deb-test: deb
	scripts/deb-test $(DEBDIR)

# Each stage timed; the times are printed at the end (and when one fails).
check:
	@mkdir -p $(BUILD) && rm -f $(STAGES)
	@scripts/timed $(STAGES) deps $(MAKE) --no-print-directory deps
	@scripts/timed $(STAGES) test $(MAKE) --no-print-directory test
	@scripts/timed $(STAGES) test-asan $(MAKE) --no-print-directory test-asan
	@scripts/timed $(STAGES) fuzz $(MAKE) --no-print-directory fuzz
	@scripts/timed $(STAGES) check-data scripts/check-data $(BUILD)
	@scripts/timed $(STAGES) deb $(MAKE) --no-print-directory deb-test
	@scripts/timed $(STAGES) --report
	@echo "make check: all tests passed"

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

bench: deps build
	@scripts/bench $(BUILD)

format:
	git ls-files '*.cpp' '*.h' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZBUILD)
