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

.PHONY: all deps configure build run test package clean configure-sanitize test-sanitize fuzz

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

# The checking build: clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own folder; every test runs there and any sanitizer report fails it.
SANITIZE_BUILD ?= build-sanitize
SECONDS ?= 60

configure-sanitize: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DSTYLANO_SANITIZE=ON >/dev/null

test-sanitize: configure-sanitize
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each fuzz target searches for SECONDS seconds on a scratch copy of its corpus.
fuzz: configure-sanitize
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target fuzz_all
	@. $(SANITIZE_BUILD)/sanitizer-env.sh && bash scripts/run-fuzz.sh $(SANITIZE_BUILD) $(SECONDS)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)
