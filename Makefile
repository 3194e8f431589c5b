# make run: install what is missing, build the editor, start it.
# make test: install what is missing, build, run every test.
# make fuzz: build the file readers' fuzz targets with clang and run each for
# FUZZ_SECONDS (default 60); not part of make test.
# make test-asan: every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
# make test-clang: every test again, built with clang.
# make test-tsan: the tests that run threads (the output queue and its tap, the
# rings, the window's timer, the library's loading, the JACK ports on their own
# JACK server) under ThreadSanitizer.
# make package: a Debian package in build/; make package-check checks it.
# make dist: velto-VERSION.tar.gz of the tracked files.
# make format: formats the tracked C++ files; make format-check lists those
# that are not.

PACKAGES := build-essential cmake pkg-config qt6-base-dev librtmidi-dev \
            libgtest-dev libgmock-dev jackd2 libjack-jackd2-dev \
            fonts-dejavu-core fonts-dejavu-extra desktop-file-utils \
            libsqlite3-dev nettle-dev clang groff-base
PACKAGE_PACKAGES := lintian appstream
FORMAT_PACKAGES := clang-format
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 60
BUILD := build
PREFIX ?= /usr/local
ASAN_BUILD := build-asan
CLANG_BUILD := build-clang
TSAN_BUILD := build-tsan
VERSION = $(shell grep -oP '^project\x28Velto VERSION \K[0-9.]+' CMakeLists.txt)
CXX_FILES = $(shell git ls-files '*.cpp' '*.h')
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS := $(shell nproc)

.PHONY: run test test-asan test-clang test-tsan package package-check dist format format-check bench install build deps clean screenshot fuzz

# The editor alone: the tests and benchmarks build with `make test` and `make bench`.
run: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target velto
	./$(BUILD)/velto

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

# Leaks are reported except those inside the MIDI libraries, which the
# suppressions file names.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DVELTO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_suppressions.txt:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --timeout 300 -j $(JOBS)

test-clang: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

# The suppressions may name only what is inside libjack and RtMidi.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DVELTO_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target velto_core_tests velto_ui_tests velto_jack_tests
	cd $(TSAN_BUILD) && export QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan_suppressions.txt" && \
	  ./velto_core_tests --gtest_filter='OutputQueue*:QueueTap*:MessageRing*:MidiRecord*:SpscRing*:LibrarianLoading*' && \
	  ./velto_ui_tests --gtest_filter='QtTimers*' && \
	  ./velto_jack_tests

package: build
	cd $(BUILD) && cpack -G DEB

package-check: package
	$(MAKE) deps PACKAGES="$(PACKAGE_PACKAGES)"
	tools/check_package.sh $(BUILD)/velto_$(VERSION)_*.deb $(VERSION)

dist:
	git archive --format=tar.gz --prefix=velto-$(VERSION)/ -o velto-$(VERSION).tar.gz HEAD
	@echo "velto-$(VERSION).tar.gz"

format:
	$(MAKE) deps PACKAGES="$(FORMAT_PACKAGES)"
	clang-format -i $(CXX_FILES)

format-check:
	$(MAKE) deps PACKAGES="$(FORMAT_PACKAGES)"
	@unformatted=$$(for f in $(CXX_FILES); do clang-format --dry-run -Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	if [ -n "$$unformatted" ]; then echo "Not formatted (make format):"; echo "$$unformatted"; exit 1; fi

bench: build
	@set -e; for b in $(BUILD)/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; QT_QPA_PLATFORM=offscreen "$$b"; done

# Honours PREFIX (default /usr/local) and DESTDIR.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

fuzz:
	$(MAKE) deps PACKAGES="$(FUZZ_PACKAGES)"
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh $(BUILD)/fuzz

screenshot: build
	$(MAKE) deps PACKAGES="xvfb x11-utils imagemagick"
	tools/screenshot.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(TSAN_BUILD)
