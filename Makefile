# Thin wrapper over CMake; every target installs what it needs first.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
JOBS    ?= $(shell nproc)
BUILD   ?= build
CMAKE_ARGS ?=
PREFIX  ?= /usr/local
DESTDIR ?=

.PHONY: all setup build run test test-asan test-tsan bench fuzz install clean

all: build

setup:
	sh scripts/setup-debian.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	sh scripts/run-window.sh $(BUILD)/app/ui/zumira6 samples $(BUILD)/run/window.png

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan:
	sh scripts/setup-debian.sh
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUM_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build build-asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# ThreadSanitizer over every test. Qt, GLib, X11 and the loader are not instrumented:
# scripts/tsan.supp says what that hides and why. Any report fails its test (exitcode), and
# every report is shown, not only the first.
test-tsan:
	sh scripts/setup-debian.sh
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUM_TSAN=ON $(CMAKE_ARGS)
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp exitcode=66 second_deadlock_stack=1" \
	  ctest --test-dir build-tsan --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZUM_BUILD_BENCH=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	sh scripts/setup-debian.sh python3-ezdxf || echo "python3-ezdxf cannot be installed: the DXF peer is skipped"
	sh scripts/setup-debian.sh libimage-exiftool-perl || echo "exiftool cannot be installed: the info peer is skipped"
	cmake --build build-bench -j $(JOBS) --target zum_bench_jww zum_bench_jwc zum_bench_dxf zum_bench_render zum_bench_info zum_bench_sxf zum_bench_thumbnail zum_bench_window zum_bench_folder zum_bench_find zum_bench_pdf zum_bench_print
	build-bench/bench/zum_bench_jwc | tee build-bench/bench.log
	build-bench/bench/zum_bench_jww | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_dxf | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_render | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_info | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_sxf | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_thumbnail | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_window | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_folder | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_pdf | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_find | tee -a build-bench/bench.log
	build-bench/bench/zum_bench_print | tee -a build-bench/bench.log
	@echo "---- summary"
	@grep -E '^(JWC load|JWW load|DXF load|SFC load|P21 load|Render|Page|Info|Thumbnail|Start|Page flip|Window memory|Folder|Find|PDF cell|Print|Print PDF|Print memory):' build-bench/bench.log

# make install [PREFIX=/usr/local] [DESTDIR=staging]: then the MIME, desktop and icon caches of
# the prefix, by the tools that are there.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	share="$(DESTDIR)$(PREFIX)/share"; \
	if command -v update-mime-database >/dev/null; then update-mime-database "$$share/mime" || true; fi; \
	if command -v update-desktop-database >/dev/null && [ -d "$$share/applications" ]; then \
	  update-desktop-database -q "$$share/applications" || true; fi; \
	if command -v gtk-update-icon-cache >/dev/null; then gtk-update-icon-cache -q -t -f "$$share/icons/hicolor" || true; fi

# make fuzz FUZZ_TARGET=fuzz_jww FUZZ_SECONDS=600 [FUZZ_SEEDS=folder] [FUZZ_ARGS=libFuzzer options]
FUZZ_TARGET  ?= fuzz_jww
FUZZ_SECONDS ?= 60
# Seeds: the corpus folder named after the target, or the one its reader reads.
FUZZ_SEEDS_fuzz_dwgpreview = ../shared/corpus/dwg
FUZZ_SEEDS_fuzz_pluginbitmap = ../shared/corpus/other
FUZZ_SEEDS_fuzz_exif = ../shared/corpus/jpeg
FUZZ_SEEDS_fuzz_versionresource = ../shared/corpus/other
FUZZ_SEEDS_fuzz_sfc = ../shared/corpus/sxf
FUZZ_SEEDS_fuzz_p21 = ../shared/corpus/sxf
# Text formats: their keywords, and inputs kept small enough to run hundreds of times a second.
FUZZ_ARGS_fuzz_sfc = -dict=fuzz/sxf.dict -max_len=65536
FUZZ_ARGS_fuzz_p21 = -dict=fuzz/sxf.dict -max_len=65536
FUZZ_ARGS    ?= $(FUZZ_ARGS_$(FUZZ_TARGET))
FUZZ_SEEDS   ?= $(or $(FUZZ_SEEDS_$(FUZZ_TARGET)),../shared/corpus/$(patsubst fuzz_%,%,$(FUZZ_TARGET)))
fuzz:
	sh scripts/setup-debian.sh clang-14 libclang-rt-14-dev
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZUM_BUILD_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGET)
	mkdir -p build-fuzz/corpus-$(FUZZ_TARGET)
	build-fuzz/fuzz/$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 $(FUZZ_ARGS) \
	  build-fuzz/corpus-$(FUZZ_TARGET) $(FUZZ_SEEDS)

clean:
	rm -rf build build-asan build-tsan build-bench build-fuzz
