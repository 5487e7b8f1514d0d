# Front door: `make` builds, `make test` runs every test, `make demo` builds the
# example ROM with the bundled kit. Build dependencies are installed first
# where they are missing (Debian packages, as root).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure test demo windows clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

test: all test-asan
	ctest --test-dir $(BUILD) --output-on-failure -j 8

demo: all
	scripts/demo.sh $(BUILD)

# The Windows tool, cross-built with MinGW-w64: build-windows/velmoragba.exe
windows: deps
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-windows --target velmoragba -j $(JOBS)

# Unit and command-layer tests again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
ASAN_TESTS ?= tests/buildrun_test tests/shell_test tests/ansi_test tools/gbafix/gbafix_test
FUZZ_SECONDS ?= 60
.PHONY: test-asan bench fuzz

test-asan: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS) --target $(notdir $(ASAN_TESTS))
	set -e; for t in $(ASAN_TESTS); do build-asan/$$t --gtest_brief=1; done

# Side-by-side timings and memory figures, printed (bench/).
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target velmorabench
	$(BUILD)/bench/velmorabench

# Each fuzz target for FUZZ_SECONDS, built with clang into build-fuzz/ (fuzz/).
fuzz: deps
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target commandline_fuzz gbafixoptions_fuzz
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-*
