# Thin wrapper around CMake and CTest; `make run` and `make test` work on a fresh Debian 12.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The makes that CMake starts need not announce every folder they enter and leave.
MAKEFLAGS += --no-print-directory

# Debian packages that building, running and packaging the game need.
# The source package's Build-Depends (debian/control) are these, less what build-essential
# brings and what only the .deb of `make deb` or the game's start needs, and with googletest
# (libgtest-dev's) for the tests its build runs.
PACKAGES = cmake g++ make pkg-config dpkg-dev file \
	qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libgl-dev libxcb1-dev libpulse-dev \
	libasound2-dev libfontconfig-dev libgif-dev libicu-dev libdbus-1-dev fonts-liberation

# And those the tests, the sanitizer, fuzzing and benchmark builds and the screenshot need.
TEST_PACKAGES = git libgtest-dev libgmock-dev fonts-dejavu-core \
	pulseaudio pulseaudio-utils dbus-daemon \
	xvfb xdotool imagemagick x11-utils python3 python3-xlib openbox weston qt6-wayland \
	at-spi2-core python3-gi gir1.2-atspi-2.0 orca speech-dispatcher \
	desktop-file-utils appstream lintian man-db build-essential debhelper \
	clang libclang-rt-14-dev libbenchmark-dev libxcb-damage0-dev

# The Windows cross build of the rules and the store, and Wine to run its tests.
WINDOWS_PACKAGES = cmake make g++-mingw-w64-x86-64-posix googletest wine64

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The time of the last commit stands for the time of building, in the built-in resources and in
# the package, so the same commit gives the same bytes; one set from outside wins.
SOURCE_DATE_EPOCH ?= $(shell git -C $(CURDIR) log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps test-deps windows-deps build run test windows-test clean install uninstall deb \
	sanitize fuzz bench-build bench-fonts bench screenshot

all: build

# Installs those of the packages $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

test-deps:
	$(call install_missing,$(PACKAGES) $(TEST_PACKAGES))

windows-deps:
	$(call install_missing,$(WINDOWS_PACKAGES))

# A new build folder builds the game alone; `make test` turns the tests on in it. CMake shows
# what it builds, not each target it finds up to date.
$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DZORP_BUILD_TESTS=OFF -DCMAKE_TARGET_MESSAGES=OFF

build: deps $(BUILD_DIR)/CMakeCache.txt
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program, so the window opens as soon as it is built.
run: deps $(BUILD_DIR)/CMakeCache.txt
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zorp
	@$(abspath $(BUILD_DIR))/zorp

# The build folder with the tests turned on, where they are not yet.
define tests_on
	@grep -qx 'ZORP_BUILD_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B $(BUILD_DIR) -DZORP_BUILD_TESTS=ON -DCMAKE_TARGET_MESSAGES=OFF
endef

test: test-deps
	$(tests_on)
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The .deb, with its staging folder, goes to $(BUILD_DIR)/package. CPack gives the members of
# the .deb the modes its own files got, so it packs under a umask of its own.
deb: build
	umask 022 && cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(abspath $(BUILD_DIR))/package

# Every build folder and whatever a packaging run left in the source folder, a bare cpack's or
# dpkg-buildpackage's (whose packages go to the folder above, as always).
clean:
	rm -rf $(BUILD_DIR) build build-* _CPack_Packages zorp_*.deb obj-*-linux-gnu* \
		debian/.debhelper debian/zorp debian/tmp debian/files debian/*.substvars \
		debian/*.debhelper.log debian/debhelper-build-stamp

# The rules and the store cross-built for 64-bit Windows, their tests run under Wine in a
# prefix of the build's own; the Wine server is stopped before and however the run ends. A
# server kept alive across the run (wineserver -p) made Wine lose or hang a test now and then.
WINDOWS_BUILD_DIR ?= build-windows
WINE_ENV = LC_ALL=C.UTF-8 WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD_DIR)/wine-prefix WINEDEBUG=-all \
	WINEDLLOVERRIDES=mscoree,mshtml=
WINE_BIN = /usr/lib/wine

windows-test: windows-deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DZORP_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)
	@export $(WINE_ENV); \
	stop_wine() { $(WINE_BIN)/wineserver -k 2>/dev/null; $(WINE_BIN)/wineserver -w 2>/dev/null; }; \
	stop_wine; trap 'stop_wine || true' EXIT; \
	timeout 120 $(WINE_BIN)/wine64 wineboot --init >/dev/null 2>&1 || \
		{ echo "Wine did not set up its prefix"; exit 1; }; \
	cd $(WINDOWS_BUILD_DIR) && timeout 600 ctest --output-on-failure --timeout 60 -j $(JOBS)

# Installs the game, its launcher, icons and catalogue entry (PREFIX=/usr/local by default).
# The folders it is about to make are noted first, from an install into the build folder, so
# that `make uninstall` removes those and no other; an earlier install's note is kept.
PREFIX ?= /usr/local
INSTALL_MANIFEST = $(BUILD_DIR)/install_manifest.txt
INSTALL_FOLDERS = $(BUILD_DIR)/install_folders.txt
INSTALL_TRIAL = $(BUILD_DIR)/install-trial
install: build
	@rm -rf $(INSTALL_TRIAL)
	@DESTDIR=$(abspath $(INSTALL_TRIAL)) cmake --install $(BUILD_DIR) --prefix $(abspath $(PREFIX)) > /dev/null
	@cd $(INSTALL_TRIAL) && find . -mindepth 1 -type d -printf '/%P\n' | \
		while IFS= read -r folder; do [ -e "$$folder" ] || printf '%s\n' "$$folder"; done | \
		cat - $(wildcard $(abspath $(INSTALL_FOLDERS))) | sort -u > $(abspath $(INSTALL_FOLDERS)).new
	@mv $(INSTALL_FOLDERS).new $(INSTALL_FOLDERS) && rm -rf $(INSTALL_TRIAL)
	$(SUDO) cmake --install $(BUILD_DIR) --prefix $(abspath $(PREFIX))

# Removes the files that the last `make install` from this build folder listed, then, deepest
# first, those of the folders it made that are left empty.
uninstall:
	@test -f $(INSTALL_MANIFEST) || { echo "Nothing to uninstall: no $(INSTALL_MANIFEST)"; exit 1; }
	xargs -r -d '\n' $(SUDO) rm -fv -- < $(INSTALL_MANIFEST)
	@if [ -f $(INSTALL_FOLDERS) ]; then \
		sort -r $(INSTALL_FOLDERS) | while IFS= read -r folder; do \
			[ -d "$$folder" ] && [ -z "$$(ls -A "$$folder")" ] && $(SUDO) rmdir -v -- "$$folder"; \
		done; rm -f $(INSTALL_FOLDERS); \
	fi; true

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
# Leaks inside the system's libraries are suppressed by tests/lsan.supp, never the game's own.
# Without a session bus libdbus forks a helper to start one; a forked child of a threaded
# program can spin for ever on a lock of the sanitizer's that another thread held, so where no
# bus is named the suite names one that is not there.
SANITIZER_ENV = QT_QPA_PLATFORM=offscreen \
	DBUS_SESSION_BUS_ADDRESS=$${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/zorp-no-session-bus} \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

sanitize: test-deps
	cmake -S . -B build-asan -DZORP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Each file reader under libFuzzer, from a copy of its seeds in fuzz/corpus; a crash, a leak,
# a broken property, an input slower than FUZZ_TIMEOUT seconds or more memory than
# FUZZ_RSS_MB fails it. A longer run: make fuzz FUZZ_SECONDS=3600
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 10
FUZZ_RSS_MB ?= 2048
FUZZ_TARGETS = fuzz_settings_file fuzz_boot_file fuzz_skin_file fuzz_skin_title fuzz_line_reader

fuzz: test-deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZORP_BUILD_FUZZERS=ON -DZORP_BUILD_TESTS=OFF \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@set -e; for t in $(FUZZ_TARGETS); do \
		rm -rf build-fuzz/corpus/$$t; mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts; \
		cp fuzz/corpus/$$t/* build-fuzz/corpus/$$t/; \
		echo "== $$t for $(FUZZ_SECONDS) s"; \
		if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./build-fuzz/fuzz/$$t \
			-max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=$(FUZZ_RSS_MB) \
			-print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/$$t- \
			build-fuzz/corpus/$$t > build-fuzz/$$t.log 2>&1; then \
			grep -e '^stat::' -e '^Done' build-fuzz/$$t.log; \
		else \
			tail -n 60 build-fuzz/$$t.log; exit 1; \
		fi; \
	done

# Benchmarks against their floors; the figures are in docs/performance.md.
BENCH_TARGETS = title_list_bench skin_browser_bench moves_bench startup_bench player_view_bench

# Built, not run, by CI too, so a benchmark that no longer compiles is seen at once.
bench-build: test-deps
	cmake -S . -B build-bench -DZORP_BUILD_BENCHMARKS=ON -DZORP_BUILD_TESTS=OFF \
		-DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS) --target $(BENCH_TARGETS) skin_browser_window

# Many fonts for the start-up benchmark's runs with them, unpacked into its own folder:
# installed, they would change the default font of every program on the machine.
BENCH_FONT_PACKAGES = fonts-noto-core fonts-noto-extra
BENCH_FONTS_DIR = build-bench/bench-fonts

bench-fonts:
	@if [ ! -d $(BENCH_FONTS_DIR)/usr/share/fonts ]; then \
		rm -rf $(BENCH_FONTS_DIR) && mkdir -p $(BENCH_FONTS_DIR)/debs && \
		(cd $(BENCH_FONTS_DIR)/debs && apt-get download $(BENCH_FONT_PACKAGES)) && \
		for deb in $(BENCH_FONTS_DIR)/debs/*.deb; do dpkg-deb -x $$deb $(BENCH_FONTS_DIR); done && \
		rm -rf $(BENCH_FONTS_DIR)/debs; \
	fi

bench: bench-build bench-fonts
	@set -e; for b in $(BENCH_TARGETS); do ./build-bench/bench/$$b; done
	@# Tabbing into 10,000 and 100,000 titles under Orca, where it is installed.
	python3 bench/skin_list_reader.py build-bench/bench/skin_browser_window 5 10000 100000

# The README's screenshot, played and taken by the end-to-end harness in a private Xvfb.
screenshot: test-deps
	$(tests_on)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zorp screenshot
