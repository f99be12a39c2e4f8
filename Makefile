# Two commands for a fresh Debian 12 machine (as root, or with sudo):
#   make test   builds both builds, inspects every Windows .gau, runs every test
#   make demo   builds natively and renders the shipped panels through their
#               scenarios to PNG snapshots under out/, and the README's
#               pictures of both aircraft to docs/
#   make bench  (not part of test) times each aircraft panel, natively and its
#               Windows files in the emulator, and the stand-in registry on
#               files near its size cap, in an optimised build without
#               sanitizers and prints the figures
#   make expected  (not part of test) rewrites the shipped scenarios' expected
#               outputs under tests/panels/expected/ from the native build, so
#               that a change to what the gauges show appears in review
# Each first installs the Debian packages that are missing.

PACKAGES := cmake g++ make pkg-config python3 python3-pefile libgtest-dev \
            libcairo2-dev libfontconfig-dev fontconfig fonts-dseg fonts-liberation2 \
            g++-mingw-w64-i686 python3-capstone python3-cairo clang-14 libclang-rt-14-dev \
            libunicorn-dev libcapstone-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PANEL_HOST := build/native/host/panel-host
# The snapshot of each aircraft the README shows, copied to docs/ by make demo.
VARNEL_PICTURE := varnel_8_cruise_fuel.png
BRIMAT_PICTURE := brimat_8_ils_outer_marker.png
# The builds run their own make; keep its output to the build lines.
MAKEFLAGS += --no-print-directory

.PHONY: test demo bench expected packages native windows fuzz

test: packages native windows fuzz
	@# The Windows preset's tests are the inspector's checks; the native tests
	@# also run the Windows files in the emulator, so both builds come first.
	@# The native tests run last, so the run ends with their summary.
	ctest --preset windows; windows=$$?; \
	ctest --preset native; native=$$?; \
	[ $$windows -eq 0 ] && [ $$native -eq 0 ]

demo: packages
	cmake --preset native
	cmake --build --preset native --target panel-host all_gauges
	tools/render_demo.sh $(PANEL_HOST) out
	mkdir -p docs
	cp out/varnel/$(VARNEL_PICTURE) docs/varnel_panel.png
	cp out/brimat/$(BRIMAT_PICTURE) docs/brimat_panel.png

# Each aircraft panel after its own scenario has set the scene; the build
# optimises as the shipped .gau files do, with no sanitizers.
BENCH_PANELS := varnel brimat
bench: packages windows
	cmake --preset bench
	cmake --build --preset bench --target panel-bench registry-bench all_gauges
	@echo "== $$(nproc) cores"
	@for name in $(BENCH_PANELS); do \
	  host_folder=""; [ -d panels/$${name}_host ] && host_folder="--host-folder panels/$${name}_host"; \
	  build/bench/tools/bench/panel-bench --windows-gauges build/windows/gauges $$host_folder \
	    panels/$$name.panel.ini panels/$$name.scenario || exit 1; \
	done
	@echo "== the stand-in registry"
	@build/bench/tools/bench/registry-bench

# What make test compares both builds with: each scenario's outputs but its
# PNG snapshots, played natively.
expected: packages
	cmake --preset native
	cmake --build --preset native --target panel-host all_gauges
	@for scenario in panels/*.scenario; do \
	  name=$$(basename $$scenario .scenario); \
	  python3 tests/panels/play_both_builds.py --rewrite $(PANEL_HOST) panels $$name \
	    build/native/tests/panels/expected_run/$$name tests/panels/expected/$$name || exit 1; \
	done

native:
	cmake --preset native
	cmake --build --preset native

windows:
	cmake --preset windows
	cmake --build --preset windows

# Each fuzz target replays its committed seeds, then runs for 30 seconds on a
# scratch copy of them.
fuzz: packages
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for dir in tests/fuzz/*/; do \
	  name=$$(basename "$$dir"); \
	  corpus=build/fuzz/corpus/$$name; \
	  echo "== fuzz_$$name"; \
	  build/fuzz/fuzz_$$name -runs=0 "$$dir/seeds" || exit 1; \
	  rm -rf "$$corpus" && mkdir -p "$$corpus" && cp "$$dir"/seeds/* "$$corpus"/ || exit 1; \
	  build/fuzz/fuzz_$$name -max_total_time=30 "$$corpus" || exit 1; \
	done

# apt-get update runs only when something is missing.
packages:
	@missing=""; \
	for package in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$package 2>/dev/null | grep -q "ok installed" || missing="$$missing $$package"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi
