# Convenience targets over CMake. `make run` and `make test` install what a
# fresh Debian 12 machine lacks for the Linux build and tests (as root, or
# with sudo), build, then run; `make windows-package` also installs the
# Windows cross toolchain and NSIS.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup build run test bench package windows-package clean

setup:
	@scripts/setup-debian

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: setup build
	@scripts/run-quillet $(BUILD)

test: setup build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup build
	$(BUILD)/bench/quillet_bench

# The Debian package quillet_<version>_<arch>.deb in $(BUILD).
package: setup build
	cd $(BUILD) && cpack -G DEB

# Windows (cross-built with mingw-w64): the installer
# quillet-<version>-setup.exe and quillet-<version>-windows-x64.zip in
# $(WINDOWS_BUILD).
WINDOWS_BUILD ?= build-windows
windows-package:
	@scripts/setup-debian --windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
	  -DQUILLET_BUILD_BENCH=OFF -DQUILLET_BUILD_TESTS=OFF
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-package

clean:
	rm -rf $(BUILD)
