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

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j 8

demo: all
	scripts/demo.sh $(BUILD)

# The Windows tool, cross-built with MinGW-w64: build-windows/velmoragba.exe
windows: deps
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-windows --target velmoragba -j $(JOBS)

clean:
	rm -rf $(BUILD) build-*
