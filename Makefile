# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# make run   installs missing system packages, configures, builds and starts the game
# make test  the same, then the whole test suite, on this system and in a root of the other
#            tested Debian release
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
PACKAGE_DIR ?= build-package
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
WINDOWS_DIR ?= build-windows
WEB_DIR ?= build-web
WEB_PORT ?= 8000
FUZZ_SECONDS ?= 600
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFFERFALL_WERROR=ON

# The Debian releases the project is tested and packaged for; the host's own runs directly, every
# other one in a root from scripts/debian-wurzel.
RELEASES := bookworm trixie
HOST_RELEASE := $(shell . /etc/os-release 2>/dev/null && echo $$VERSION_CODENAME)
WURZEL_RELEASES := $(filter-out $(HOST_RELEASE),$(RELEASES))
# Roots, the Windows Qt and compiler results live outside the work tree.
CACHE ?= $(or $(ZIFFERFALL_CACHE),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/zifferfall)
export ZIFFERFALL_CACHE := $(CACHE)
# Compiler results are reused across builds and clean clones: paths below the work tree are
# hashed relative to it. (Present from the second run on a new machine, once deps installed it.)
ifneq ($(shell command -v ccache),)
export CCACHE_DIR ?= $(CACHE)/ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
LAUNCHER := -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
endif

.PHONY: all deps configure build run test test-linux test-releases test-sanitize test-windows \
	fuzz bench bench-windows package packages test-packages windows format dist test-lizenzen \
	test-nachbau web web-serve test-web test-web-orca bench-web

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) $(LAUNCHER) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	@$(BUILD_DIR)/windows/zifferfall

# The legs of make test, with the builds that the later legs test made meanwhile in the
# background (scripts/alles-testen).
test: deps
	@scripts/check-format
	@scripts/alles-testen

# The Linux suite on this system: the build's tests, with the real Orca and the real compositors,
# then the sanitizer suite.
test-linux: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The Linux suite once more inside a root of each other tested release, in build folders of its
# own (build-trixie, build-trixie-sanitize) and namespaces of its own.
test-releases:
	@set -e; for r in $(WURZEL_RELEASES); do \
		w=$$(scripts/debian-wurzel $$r entwicklung); \
		echo "== the Linux suite on Debian $$r"; \
		scripts/in-wurzel --binden $(CURDIR) --binden $(CACHE) $$w \
			make --no-print-directory test-linux BUILD_DIR=build-$$r \
			SANITIZE_DIR=build-$$r-sanitize; \
	done

# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the test in which it occurs.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIFFERFALL_WERROR=ON \
		-DZIFFERFALL_SANITIZE=address,undefined $(LAUNCHER) > /dev/null
	@cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	 ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS)

# libFuzzer on the text-to-number conversion and the settings check, for FUZZ_SECONDS.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZIFFERFALL_WERROR=ON -DZIFFERFALL_FUZZ=ON -DZIFFERFALL_FENSTER=OFF \
		-DZIFFERFALL_TESTS=OFF $(LAUNCHER) > /dev/null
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
	@$(MAKE) --no-print-directory bench-windows

# The Windows program's start-up and memory under Wine, against the floor built with the same
# Windows Qt.
bench-windows: windows
	@$(call in_windows_release) env RUNS=$${RUNS:-7} LEERLAUF=$${LEERLAUF:-10} \
		bench/messen-wine $(WINDOWS_DIR)

# The Debian package from debian/ for this system's release, in build-package/RELEASE/.
package: deps
	@scripts/paket-bauen $(HOST_RELEASE) $(PACKAGE_DIR)/$(HOST_RELEASE)

# The Debian package for every tested release, each built in that release.
packages: deps
	@set -e; for r in $(RELEASES); do scripts/paket-bauen $$r $(PACKAGE_DIR)/$$r; done

# Each release's package installed with apt into a fresh minimal root of that release, started
# and removed again.
test-packages: $(if $(VORGEBAUT),,packages)
	@set -e; for r in $(RELEASES); do \
		tests/paket/installieren $$r $$(ls $(PACKAGE_DIR)/$$r/zifferfall_*.deb); done

# The Windows x86-64 program, cross-built with MinGW-w64 against Qt for Windows (built once from
# the qtbase source of Debian 13, Qt 6.8 LTS, into ~/.cache/zifferfall, about 30 minutes), as a
# portable zip and an installer in build-windows/. It is built and tested in Debian 13, which
# has that Qt's host tools and the Wine that runs it (Wine 10): directly where this system is
# Debian 13, else in a root of it. Only Qt's first build there needs the network (its source).
WINDOWS_RELEASE := trixie
# The git data of a worktree lies outside it, in its main checkout's .git: the root sees it too,
# for the source archive that the builds pack from git.
GIT_DATEN := $(filter-out $(CURDIR)/%,$(shell git rev-parse --path-format=absolute \
	--git-common-dir 2>/dev/null))
# $(call in_windows_release[,--netz]) goes before such a command.
ifeq ($(HOST_RELEASE),$(WINDOWS_RELEASE))
in_windows_release =
else
in_windows_release = scripts/in-wurzel $(1) --binden $(CURDIR) --binden $(CACHE) \
	$(if $(GIT_DATEN),--binden $(GIT_DATEN)) $$(scripts/debian-wurzel $(WINDOWS_RELEASE) entwicklung)
endif

windows: deps
	@$(call in_windows_release,--netz) cross/win64/qt-bauen > /dev/null
	@$(call in_windows_release) cross/win64/bauen $(WINDOWS_DIR)

# The Windows leg of the tests, under Wine.
test-windows: $(if $(VORGEBAUT),,windows)
	@$(call in_windows_release) cross/win64/testen $(WINDOWS_DIR)

# The game as a static web page in build-web/site/: the page's HTML, CSS and a little
# JavaScript, and one module built with Debian 13's emscripten (in Debian 13, as the Windows
# program is). make web-serve serves it on 127.0.0.1.
web: deps
	@$(call in_windows_release) cross/web/bauen $(WEB_DIR)

web-serve: web
	@echo "Zifferfall im Browser: http://127.0.0.1:$(WEB_PORT)/ (beenden mit Strg+C)"
	@cross/web/dienen.py $(WEB_DIR)/site --port $(WEB_PORT) > /dev/null

# The page played in Chromium, Firefox ESR and WebKitGTK, each driven as a user drives it, and
# by ear with Orca reading it in each of the three.
test-web: $(if $(VORGEBAUT),,web)
	@$(call in_windows_release) tests/web/testen $(WEB_DIR)

# Orca reading the page in Chromium and Firefox ESR, played by ear, alone.
test-web-orca: web
	@$(call in_windows_release) tests/web/testen --orca $(WEB_DIR)

# The page against floors made of its own HTML, CSS and fonts and served beside it: first frame,
# ready to play, bytes, CPU in a game at speed 10 (beside the desktop program's) and idle.
bench-web: deps
	@$(call in_windows_release) cross/web/bauen $(WEB_DIR)
	@$(call in_windows_release) env RUNS=$${RUNS:-3} LEERLAUF=$${LEERLAUF:-20} \
		SPIELZEIT=$${SPIELZEIT:-10} bench/messen-web $(WEB_DIR)

# The source archive of the committed tree, build-dist/zifferfall-VERSION.tar.xz: the same
# commit gives the same bytes.
dist:
	@scripts/quelle-packen build-dist

# Every file git tracks names its copyright and licence (REUSE), as it is in the work tree;
# files git does not track, such as a log of make test, are not checked. Checked with Debian
# 13's reuse, the first that reads REUSE.toml; then the check itself on a repository of its own
# (tests/lizenzen/testen).
test-lizenzen: deps
	@$(call in_windows_release) scripts/lizenzen-pruefen
	@$(call in_windows_release) tests/lizenzen/testen

# The packages of every release, the Windows zip and installer and the web download (its zip and
# zifferfall.html), built once more in another folder, at another time, under another umask,
# locale and time zone: they must come out bit for bit the same (tests/nachbau/vergleichen).
# Compares with the builds of make packages, make windows and make web, which it makes first
# where they are missing.
test-nachbau:
	@set -e; for r in $(RELEASES); do \
		ls $(PACKAGE_DIR)/$$r/*.deb >/dev/null 2>&1 || \
			scripts/paket-bauen $$r $(PACKAGE_DIR)/$$r >/dev/null; \
		if [ $$r = "$(HOST_RELEASE)" ]; then \
			tests/nachbau/vergleichen paket $$r $(PACKAGE_DIR)/$$r; \
		else \
			scripts/in-wurzel --binden $(CURDIR) --binden $(CACHE) \
				$$(scripts/debian-wurzel $$r entwicklung) \
				tests/nachbau/vergleichen paket $$r $(PACKAGE_DIR)/$$r; \
		fi; \
	done
	@ls $(WINDOWS_DIR)/Zifferfall-*-setup.exe >/dev/null 2>&1 || $(MAKE) --no-print-directory windows
	@$(call in_windows_release) tests/nachbau/vergleichen windows $(WINDOWS_DIR)
	@ls $(WEB_DIR)/Zifferfall-*-web.zip >/dev/null 2>&1 || $(MAKE) --no-print-directory web
	@$(call in_windows_release) tests/nachbau/vergleichen web $(WEB_DIR)

# Rewrites every source file in the project's clang-format shape.
format:
	@git ls-files '*.cpp' '*.h' ':!extern/' | xargs clang-format -i
