# make test  - install what is missing, build with sanitizers, run every test
# make run   - install what is missing, build a release, start the program
# make bench - build and run the benchmarks (release)
# make fuzz  - install clang and libFuzzer, build the fuzz targets, run each FUZZ_SECONDS (not CI)

SHELL := /bin/bash
JOBS  ?= $(shell nproc)
PACKAGES := cmake ninja-build g++ pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev texlive-latex-base lmodern poppler-utils cmark-gfm
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-dev pkg-config libicu-dev
# The sanitized test build uses clang: it compiles this code base about twice as fast as g++ at
# -O0 with AddressSanitizer, which keeps `make test` short on small machines.
TEST_PACKAGES := clang libclang-rt-dev
# The desktop application (Qt 6 Widgets, spdlog) and its tests (Xvfb, xdotool, xclip, a private
# session bus); xdg-utils opens the mail program for error reports; desktop-file-utils checks the
# desktop entry.
APP_PACKAGES := qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libspdlog-dev xdg-utils \
  xvfb xauth xdotool xclip dbus dbus-x11 fonts-dejavu-core fonts-noto-color-emoji python3 \
  desktop-file-utils
PACKAGES += $(APP_PACKAGES)
FUZZ_SECONDS ?= 60
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps test-deps fuzz-deps test run bench build-release fuzz clean

# Installs the packages of $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

test-deps: deps
	$(call install_missing,$(TEST_PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

build/test/build.ninja: | test-deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABLE_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++

test: test-deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

build-release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABLE_BUILD_TESTS=OFF -DTABLE_BUILD_BENCH=ON
	cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/app/coravelle

bench: build-release
	./build/release/bench/core_bench

# libFuzzer's runtime comes with clang's runtime libraries (libclang-rt-dev).
fuzz: fuzz-deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTABLE_BUILD_FUZZERS=ON -DTABLE_BUILD_TESTS=OFF
	cmake --build build/fuzz --target fuzzers -j $(JOBS)
	fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
