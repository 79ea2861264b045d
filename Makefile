# make run   installs missing system packages, configures, builds and starts the game
# make test  the same, then the whole test suite
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFFERFALL_WERROR=ON

.PHONY: all deps configure build run test format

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

# Rewrites every source file in the project's clang-format shape.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
