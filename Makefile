# Convenience targets over CMake. `make run` and `make test` install what a
# fresh Debian 12 machine lacks (as root, or with sudo), build, then run.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup build run test bench package clean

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

clean:
	rm -rf $(BUILD)
