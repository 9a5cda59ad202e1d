# Top-level entry points: `make test`, `make run` and `make bench`; `make check`, `make tsan` and `make fuzz` below. JOBS=N limits the build's parallelism;
# CMAKE_ARGS passes options to the configure step (e.g. -DZORVAN_WERROR=ON).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test bench run pictures clean check tsan fuzz fuzz-build fuzz-regress

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# Builds and starts the client. With the local game server built (build/zorvan-server), it is
# started first on its default ports, the client is pointed at it, and it is stopped when the
# client ends. Extra client options: make run ARGS="--size 1280x720".
run: build
	@tools/run.sh $(BUILD_DIR) $(ARGS)

# A PNG of every screen built so far, drawn offscreen with sample data, into $(BUILD_DIR)/pictures/
# (one file per screen class; the registry is tests/pictures/ScreenPictures.h).
pictures: build
	@ZORVAN_PICTURES_DIR=$(abspath $(BUILD_DIR))/pictures $(BUILD_DIR)/tests/pictures/pictures_tests
	@echo "pictures: $(BUILD_DIR)/pictures/"

clean:
	@rm -rf $(BUILD_DIR)

# The whole suite under AddressSanitizer and UBSan, in its own build folder; any report fails the test.
CHECK_DIR ?= build-check
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
check: deps
	@cmake -S . -B $(CHECK_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVAN_SANITIZE=address,undefined $(CMAKE_ARGS) >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS)
	@cd $(CHECK_DIR) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)

# The threaded tests (connection, global state, downloader, HTTP client, settings, thread base) under
# ThreadSanitizer; tools/tsan.supp holds back reports from inside the uninstrumented test HTTP library.
TSAN_DIR ?= build-tsan
TSAN_TESTS = ^(SocketTest|GlobalConnectionTest|GlobalDataTest|GlobalLoginTest|HttpDownloaderTest|HttpClientTest|CThreadBaseTest|MainThreadTest|IoUserDefault|StatsTest)\.
tsan: deps
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVAN_SANITIZE=thread $(CMAKE_ARGS) >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target core_tests data_tests engine_tests
	@cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tools/tsan.supp" \
		ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# libFuzzer targets (tests/fuzz), built with clang in their own folder. `make fuzz` runs each for
# FUZZ_SECONDS and adds the new inputs it finds to the target's corpus; `make fuzz-regress` runs each
# over its corpus once (CI).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CC ?= clang
FUZZ_CXX ?= clang++
fuzz-build: deps
	@tests/fuzz/check-toolchain.sh $(FUZZ_CXX)
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=$(FUZZ_CC) \
		-DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DZORVAN_SANITIZE=address,undefined -DZORVAN_FUZZ=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
fuzz: fuzz-build
	@tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)
fuzz-regress: fuzz-build
	@tests/fuzz/run.sh $(FUZZ_DIR) 0 $(JOBS)
