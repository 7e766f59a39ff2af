# The two everyday commands: `make run` builds and starts the program, `make test` builds and runs
# every test. Both first install any missing Debian package (tools/install-deps.sh).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps build asan bench fuzz format clean package icons screenshots accessibility-check layers \
	cross-qt windows windows-test windows-package windows-installer-test

run: build
	./$(BUILD)/vellamon

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included). The leak
# checker's reading of the dynamic thread-local blocks of loaded libraries (intercept_tls_get_addr)
# is off: with this C library it may take a block's header for its start, by where the block
# happens to lie, and crash after a test has passed (google/sanitizers#1322).
asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLAMON_SANITIZE=ON -DVELLAMON_BENCH=OFF >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Ends with one table: each figure beside its reference from the same run, and their ratio.
bench: build
	./$(BUILD)/vellamon_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
	  --benchmark_min_time=0.2 $(BENCH_ARGS)

# libFuzzer targets (clang only); run one with
#   LSAN_OPTIONS=suppressions=tools/lsan.supp ./build-fuzz/<target> tests/fuzz/corpus/<target>
fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DVELLAMON_FUZZ=ON -DVELLAMON_CORE_ONLY=ON -DVELLAMON_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS)

# The Debian package for lab machines (build/vellamon_<version>_<arch>.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# Redraws the program's icon into resources/icons and the toolbar pictures into resources/toolbar
# (the files are committed).
icons: build
	cmake --build $(BUILD) --target vellamon_icons
	./$(BUILD)/vellamon_icons resources/icons

# Screenshots of every screen and wizard for the user guide (docs/images), taken under Xvfb.
screenshots: build
	bash tools/screenshots.sh $(BUILD)/vellamon docs/images

# The lab done by keyboard under Xvfb, checked over AT-SPI as a screen reader hears it (ORCA=1 also
# runs Orca and keeps what it would say); LOGS=folder keeps the events and accessible trees.
accessibility-check: build
	bash tools/accessibility-check.sh $(BUILD)/vellamon $(LOGS)

# Writes the picture of the libraries and their folders, as the build declares them, into
# docs/design.md (the layers_picture test fails while the two differ).
layers: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	bash tools/layers.sh update $(BUILD)/layers.txt docs/design.md

# Windows, cross-built with Debian's MinGW-w64 GCC against a Qt built once from Debian's qtbase
# source (tools/build-cross-qt.sh; kept in VELLAMON_CROSS, by default ~/.cache/vellamon-cross).
# `make windows` builds vellamon.exe and the test programs into build-windows/, `make windows-test`
# runs the tests under wine, `make windows-package` writes the zip and the installer.
WINDOWS_BUILD ?= build-windows
VELLAMON_CROSS ?= $(HOME)/.cache/vellamon-cross
export VELLAMON_CROSS

cross-qt:
	@bash tools/build-cross-qt.sh

windows: cross-qt
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/MinGW64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$(VELLAMON_CROSS)/qt;$(VELLAMON_CROSS)/googletest" \
	  -DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
	  -DVELLAMON_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	bash tools/windows/deploy.sh $(WINDOWS_BUILD)

windows-test: windows
	bash tools/windows/run-tests.sh $(WINDOWS_BUILD)

windows-package: windows
	bash tools/windows/package.sh $(WINDOWS_BUILD)

# A silent install, the installed program's version and a report PDF, and the uninstall, under wine.
windows-installer-test: windows-package
	bash tools/windows/check-installer.sh $(WINDOWS_BUILD)/vellamon-*-setup.exe tests/fuzz/corpus/fuzz_load_experiment/sphere.vlm

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WINDOWS_BUILD)
