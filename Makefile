# Lanterra: `make test` and `make run` do all the set-up on a fresh Debian machine.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE ?= cmake

# The 32-bit build is the product. Where this machine cannot execute 32-bit
# code, an x64 twin of the same sources carries the tests that run under Wine;
# `make test WINTEST=win64` takes the twin's path on any machine.
I386_OK := $(shell scripts/can-run-i386 && echo yes)
ifeq ($(origin WINTEST),undefined)
WINTEST := $(if $(I386_OK),win32,win64)
WINTEST_WHY := $(if $(I386_OK),,: this machine cannot run 32-bit code)
else
WINTEST_WHY := : WINTEST=$(WINTEST) was asked for
endif
ifeq ($(filter win32 win64,$(WINTEST)),)
$(error WINTEST must be win32 or win64, not "$(WINTEST)")
endif
ifeq ($(WINTEST)$(I386_OK),win32)
$(error WINTEST=win32 needs a machine that runs 32-bit code, and this one does not)
endif
ifeq ($(WINTEST),win32)
WINTEST_SAYS := the real 32-bit korvane.exe (build/win32) in a 32-bit Windows prefix (build/wineprefix32) and a 64-bit one where it runs under WOW64 (build/wineprefix)
else
WINTEST_SAYS := the x64 twin (build/win64) in the 64-bit prefix build/wineprefix$(WINTEST_WHY)
endif
WINBUILDS := win32 $(filter-out win32,$(WINTEST))

.PHONY: all setup build configure test run fuzz bench bench-editor dist art screenshots contact-sheet clean

all: build

setup:
	@scripts/setup

configure: setup
	@$(CMAKE) --preset host >/dev/null
	@$(CMAKE) --preset web >/dev/null
	@$(CMAKE) --preset win32 -DLANTERRA_WINE_TESTS=$(if $(filter win32,$(WINTEST)),ON,OFF) >/dev/null
ifneq ($(WINTEST),win32)
	@$(CMAKE) --preset $(WINTEST) -DLANTERRA_WINE_TESTS=ON \
	    -DLANTERRA_PRODUCT_EXE=$(CURDIR)/build/win32/korvane.exe >/dev/null
endif
	@printf '%s\n' '# Every test of every build, run by one ctest.' \
	    'subdirs("host")' $(foreach b,$(WINBUILDS),'subdirs("$(b)")') > build/CTestTestfile.cmake

build: configure
	@$(CMAKE) --build build/host -j$(JOBS)
	@$(CMAKE) --build build/web -j$(JOBS)
	@$(foreach b,$(WINBUILDS),$(CMAKE) --build build/$(b) -j$(JOBS) &&) true

test: build
	@scripts/wine-run --init
	@echo "Wine tests: $(WINTEST_SAYS)"
	@xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j$(JOBS); \
	    rc=$$?; scripts/wine-run --kill; exit $$rc

run: build
	@scripts/run-panel build/$(WINTEST)

fuzz: setup
	@scripts/fuzz $(or $(SECONDS_TO_FUZZ),60)

bench: build
	@scripts/wine-run --init
	@bench/run build/$(WINTEST)

# The editor page's timings per keystroke in headless Chromium.
bench-editor: build
	@/usr/bin/python3 bench/editor_keystroke.py build/web/lanterra-editor.html

dist: build
	@scripts/make-dist

art:
	@python3 tools/art/make_art.py resources

# docs/panel.png and docs/about-box.png, from the real korvane.exe under Wine.
screenshots: build
	@scripts/screenshots build/$(WINTEST)

contact-sheet: build
	@python3 tools/art/contact_sheet.py build/win32/korvane.exe docs

clean:
	rm -rf build dist
