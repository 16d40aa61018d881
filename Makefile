# The two commands a user starts with:
#   make demo    install what is missing, build, run every program on samples
#   make check   install what is missing, build, run every test (also under
#                address and undefined-behaviour sanitizers, and short fuzz runs)
# Also: make build, make install [PREFIX=/usr/local] [DESTDIR=], make bench,
#       make format, make clean.

PREFIX    ?= /usr/local
DESTDIR   ?=
BUILD     ?= build
ASAN      ?= build-asan
FUZZBUILD ?= build-fuzz
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

CMAKE_FLAGS ?=

.PHONY: all build deps demo check test test-asan fuzz install bench format clean

all: build

deps:
	@scripts/install-deps

# Plain build: programs in build/bin, the calendar library in build/lib.
build:
	@if ! command -v cmake >/dev/null || ! command -v c++ >/dev/null; then scripts/install-deps; fi
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo: deps build
	@scripts/demo $(BUILD)

test:
	cmake -S . -B $(BUILD) -DSUITE_WERROR=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN) -DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) -LE browser

fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS)
	scripts/fuzz-run $(FUZZBUILD)/fuzz $(FUZZ_SECONDS)

check: deps test test-asan fuzz
	@scripts/check-data $(BUILD)
	@echo "make check: all tests passed"

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

bench: deps build
	@scripts/bench $(BUILD)

format:
	git ls-files '*.cpp' '*.h' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZBUILD)
