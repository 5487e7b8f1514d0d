# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Front door: `make` builds, `make test` runs every test, `make demo` builds the
# example ROM with the bundled kit. Each target first installs the Debian
# packages it needs where they are missing (as root; scripts/packages-*.txt).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# make install: where the tool and its manual page go, where the kit goes (and
# where the tool looks for it when DEVKITADV is not set), and a staging root.
PREFIX ?= /usr/local
KITDIR ?= /opt/devkitadv
DESTDIR ?=
# What the tool, the kit and the emulator check are made of.
CORE_TARGETS = velmoragba velmoragba-man devkitadv romshot

.PHONY: all deps configure core test demo windows screenshots install install-kit package clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVELMORA_KITDIR=$(KITDIR)

test: all test-asan analyse
	ctest --test-dir $(BUILD) --output-on-failure -j 8

# clang-tidy (.clang-tidy) and cppcheck over src/, tools/ and toolchain/ (runtime, plugin, suite runners); reuse lint; fails on any finding.
analyse: configure
	scripts/analyse.sh $(BUILD)

# The tool, its manual page, the kit and the emulator check, with only the packages they need.
core:
	scripts/deps.sh build kit
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVELMORA_KITDIR=$(KITDIR)
	cmake --build $(BUILD) -j $(JOBS) --target $(CORE_TARGETS)

# Only what the demo needs.
demo: core
	scripts/demo.sh $(BUILD)

# The tool into $(PREFIX)/bin, its manual page into $(PREFIX)/share/man/man1, the kit into $(KITDIR).
install: core
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The kit alone, into $(KITDIR).
install-kit: core
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --component kit --strip

# The Debian package $(BUILD)/velmoragba_<version>_<arch>.deb: /usr/bin, the manual page, the kit in
# /usr/lib/velmoragba/devkitadv with a tool built to look there, the copyright file and the changelog.
package: core
	cmake --build $(BUILD) -j $(JOBS) --target velmoragba-deb velmoragba-changelog
	cd $(BUILD) && cpack -G DEB

# The Windows tool, cross-built with MinGW-w64: build-windows/velmoragba.exe and our
# header fixer build-windows/devkitadv/tools/gbafix.exe (both stripped), zipped into
# build-windows/velmoragba-<version>-windows.zip.
windows:
	scripts/deps.sh build windows
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-windows --target velmoragba gbafix -j $(JOBS)
	cd build-windows && cpack -G ZIP

# The tool's screen at the closing key wait in xterm and in Wine's console window, as
# doc/screen-xterm.png and doc/screen-wineconsole.png (scripts/screenshots.sh).
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target velmoragba devkitadv xwdtopng velmorawindows velmoralinuxkit
	scripts/screenshots.sh $(BUILD)

# Unit and command-layer tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang (build-asan/), which also builds the tool itself without a warning.
ASAN_TESTS ?= tests/buildrun_test tests/shell_test tests/ansi_test tools/gbafix/gbafix_test
FUZZ_SECONDS ?= 60
.PHONY: test-asan analyse bench fuzz torture checks-corpus

test-asan: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS) --target velmoragba $(notdir $(ASAN_TESTS))
	set -e; for t in $(ASAN_TESTS); do build-asan/$$t --gtest_brief=1; done

# Side-by-side timings and memory figures, printed (bench/).
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target velmorabench velmorakitbench
	$(BUILD)/bench/velmorabench
	$(BUILD)/bench/velmorakitbench

# GCC's own test suites against the kit through GCC's own driver, DejaGnu's runtest
# (toolchain/suites/torture/torture.sh, the GBA board in toolchain/suites/torture/boards/): every test at
# -O0 and -O3, JOBS runtest processes sharing the tests; leaves gcc.sum, g++.sum and their
# logs in $(BUILD)/toolchain/suites/torture/results and fails on a result toolchain/suites/torture/known.txt
# does not expect. Not part of make test, which runs a fixed sample of about 150 tests.
torture: configure
	cmake --build $(BUILD) -j $(JOBS) --target torture
	toolchain/suites/torture/torture.sh $(BUILD)/toolchain/suites/torture $(BUILD)/toolchain/suites/torture/results -j $(JOBS)

# Every C file of GCC's gcc.c-torture/compile and execute through the kit's gcc, as C and
# as C++ (toolchain/suites/corpus/): compiles the checks broke or crashed, and every warning of
# the checks with its judgement; fails on a warning not judged in
# toolchain/suites/corpus/expected.txt. Not part of make test, which runs every 25th file.
checks-corpus: configure
	cmake --build $(BUILD) -j $(JOBS) --target velmoracorpus
	$(BUILD)/toolchain/suites/corpus/velmoracorpus -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, built with clang into build-fuzz/ (fuzz/).
fuzz: deps
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target commandline_fuzz gbafixoptions_fuzz
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-*
