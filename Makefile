# make run   - install what the program needs, build the release program alone, start it
#              (make run FILE=path opens a file)
# make test  - install what the tests need, build with sanitizers, run every test (and every fuzz
#              target once over its seeds)
# make bench - install Google Benchmark, build the release with the benchmarks, run them
# make fuzz  - install clang and libFuzzer, build the fuzz targets, run each FUZZ_SECONDS (not CI)

SHELL := /bin/bash
JOBS  ?= $(shell nproc)
# What building and running the program needs: the compiler, ICU, Qt 6 Widgets and spdlog, the
# X connection's headers (the clipboard orders requests after keys), a font, and xdg-utils,
# which opens the mail program for error reports.
RUN_PACKAGES := cmake ninja-build g++ pkg-config libicu-dev qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins \
  libxcb1-dev libspdlog-dev xdg-utils fonts-dejavu-core
# The tests add GoogleTest, the references of the export tests (TeX Live, poppler, cmark-gfm),
# what the desktop tests drive the program with (Xvfb, xdotool, xclip, xwd for a window's pixels
# and xlogo for another program's window, xprop (x11-utils) for a window's urgency, xset, which
# tells that the X server repeats no held key, python3-xlib for keys and a clipboard request sent
# together, a private session bus),
# an emoji font, desktop-file-utils, which checks the desktop entry, openbox, the window
# manager of the journeys that need a window system's activation, fusefat and dosfstools,
# which make and mount the FAT file system (one that keeps no modes) that saves are tried on,
# and Qt's window-system interface (qt6-base-private-dev), through which a test hands Qt a
# window's activation to handle at once. The sanitized test build uses clang: it compiles this
# code base about twice as fast as g++ at -O0 with AddressSanitizer, which keeps `make test`
# short on small machines; lld links it.
TEST_PACKAGES := $(RUN_PACKAGES) clang libclang-rt-dev lld libgtest-dev libgmock-dev texlive-latex-base lmodern \
  poppler-utils cmark-gfm xvfb xauth xdotool xclip x11-apps x11-xserver-utils python3-xlib dbus dbus-x11 fonts-noto-color-emoji python3 \
  desktop-file-utils openbox fusefat dosfstools qt6-base-private-dev x11-utils
BENCH_PACKAGES := $(RUN_PACKAGES) libbenchmark-dev
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-dev pkg-config libicu-dev
FUZZ_SECONDS ?= 60
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
RELEASE := cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABLE_BUILD_TESTS=OFF

.PHONY: run-deps test-deps bench-deps fuzz-deps test run bench build-release fuzz clean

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

run-deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(TEST_PACKAGES))

bench-deps:
	$(call install_missing,$(BENCH_PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

build/test/build.ninja: | test-deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABLE_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCORAVELLE_TEST_HOOKS=ON

test: test-deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The program alone; a release configured by make bench keeps its benchmarks, unbuilt here.
build-release: run-deps
	$(RELEASE)
	cmake --build build/release --target coravelle -j $(JOBS)

run: build-release
	./build/release/app/coravelle $(if $(FILE),-- "$(FILE)")

bench: bench-deps
	$(RELEASE) -DTABLE_BUILD_BENCH=ON
	cmake --build build/release -j $(JOBS)
	./build/release/bench/core_bench

# libFuzzer's runtime comes with clang's runtime libraries (libclang-rt-dev).
fuzz: fuzz-deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTABLE_BUILD_FUZZERS=ON -DTABLE_BUILD_TESTS=OFF
	cmake --build build/fuzz --target fuzzers -j $(JOBS)
	fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
