# make run   installs missing system packages, configures, builds and starts the game
# make test  the same, then the whole test suite
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
PACKAGE_DIR ?= build-package
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
WINDOWS_DIR ?= build-windows
FUZZ_SECONDS ?= 600
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFFERFALL_WERROR=ON

.PHONY: all deps configure build run test test-sanitize test-windows fuzz bench package windows format

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	@$(BUILD_DIR)/windows/zifferfall

test: build
	@scripts/check-format
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30
	@$(MAKE) --no-print-directory test-windows

# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the test in which it occurs.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFFERFALL_WERROR=ON \
		-DZIFFERFALL_SANITIZE=address,undefined > /dev/null
	@cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	 ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS)

# libFuzzer on the text-to-number conversion and the settings check, for FUZZ_SECONDS.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZIFFERFALL_WERROR=ON -DZIFFERFALL_FUZZ=ON -DZIFFERFALL_FENSTER=OFF \
		-DZIFFERFALL_TESTS=OFF > /dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS)
	@mkdir -p $(FUZZ_DIR)/korpus
	@$(FUZZ_DIR)/fuzz/zahl_fuzzer $(FUZZ_DIR)/korpus fuzz/korpus -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 2>&1 | grep -E '^(Done|stat::number_of_executed_units|==|SUMMARY)' ; \
		exit $${PIPESTATUS[0]}

# Performance figures of a release build against baselines of the same run (RUNS, LEERLAUF).
bench: deps
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZIFFERFALL_WERROR=ON \
		-DZIFFERFALL_TESTS=OFF -DZIFFERFALL_BENCH=ON > /dev/null
	@cmake --build $(BENCH_DIR) --parallel $(JOBS)
	@bench/messen $(BENCH_DIR)

# A Debian package of a release build, in build-package/.
package: deps
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DZIFFERFALL_TESTS=OFF > /dev/null
	@cmake --build $(PACKAGE_DIR) --parallel $(JOBS)
	@cd $(PACKAGE_DIR) && cpack -G DEB > /dev/null && ls -1 $(CURDIR)/$(PACKAGE_DIR)/*.deb

# The Windows x86-64 program, cross-built with MinGW-w64 against Qt for Windows (built once from
# Debian's qtbase source into ~/.cache/zifferfall, about 40 minutes), as a portable zip and an
# installer in build-windows/.
windows: deps
	@cross/win64/bauen $(WINDOWS_DIR)

# The Windows leg of the tests, under Wine.
test-windows: windows
	@cross/win64/testen $(WINDOWS_DIR)

# Rewrites every source file in the project's clang-format shape.
format:
	@git ls-files '*.cpp' '*.h' ':!extern/' | xargs clang-format -i
