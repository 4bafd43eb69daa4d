# make run  - install what is missing, build, start Stylano 6 on the program
#             folder build/bin (default data, pictures and help in place)
# make test - install what is missing, build, run every test
# make package - install what is missing, build, make the Debian package
#             (build/stylano6_<version>_<arch>.deb)
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
# DEBUG_INFO=OFF builds without debug information (quicker; CI's test run).
DEBUG_INFO ?= ON

.PHONY: all deps configure build run test package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTYLANO_DEBUG_INFO=$(DEBUG_INFO) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/stylano6

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD)
