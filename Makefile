# The whole set-up: `make demo` and `make test`.
#   make             the three programs (build/bin) and the demo tool, no tests
#   make demo        sample databases under build/demo (settings reset), gmlw started there
#   make install     what `make` built: programs, manual pages and docs under $(DESTDIR)$(PREFIX)
#   make uninstall   removes what `make install` put down
#   make package     build/packages: the Debian package, the Windows zip and the source tarball
#   make build       the developer build in build/dev: programs and tests, warnings as errors
#   make test        the tests: developer build, sanitizer build, the clang build's unit tests,
#                    and the Windows build's under wine
#   make windows     the Windows programs (build/windows/bin/*.exe), cross-built with mingw-w64
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CLANG_FORMAT ?= clang-format
# A packager's build type (None: their flags alone) and flags, read again by every `make`.
CMAKE_BUILD_TYPE ?= Release
CPPFLAGS ?=
CXXFLAGS ?=
LDFLAGS ?=
host_flags = "-DRU_CPPFLAGS=$(CPPFLAGS)" "-DCMAKE_CXX_FLAGS=$(CXXFLAGS)" \
	"-DCMAKE_EXE_LINKER_FLAGS=$(LDFLAGS)"
# The Debian package is built with Debian's flags (hardening, paths left out of the programs),
# then the packager's.
deb_flag = $(shell DEB_BUILD_MAINT_OPTIONS=$${DEB_BUILD_MAINT_OPTIONS:-hardening=+all} \
	dpkg-buildflags --get $(1))
deb_flags = "-DRU_CPPFLAGS=$(call deb_flag,CPPFLAGS) $(CPPFLAGS)" \
	"-DCMAKE_CXX_FLAGS=$(call deb_flag,CXXFLAGS) $(CXXFLAGS)" \
	"-DCMAKE_EXE_LINKER_FLAGS=$(call deb_flag,LDFLAGS) $(LDFLAGS)"
# Packages carry this time as every file's date; by default the last commit's (in a source
# tarball's copy, which has no history, the files' own).
ifeq ($(shell git rev-parse --show-toplevel 2>/dev/null),$(CURDIR))
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct)
else
SOURCE_DATE_EPOCH ?= $(shell stat -c %Y CMakeLists.txt)
endif
export SOURCE_DATE_EPOCH

.PHONY: all programs build test test-dev test-sanitize test-clang test-windows windows demo \
	install install-strip uninstall package package-deb package-windows package-source bench \
	clean format format-check

all: programs

programs:
	cmake --preset release -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) $(host_flags) >/dev/null
	cmake --build --preset release -j $(JOBS)

build:
	cmake --preset dev $(host_flags) >/dev/null
	cmake --build --preset dev -j $(JOBS)

test: test-dev test-sanitize test-clang test-windows

test-dev: build
	ctest --preset dev -j $(JOBS)

test-sanitize:
	cmake --preset sanitize $(host_flags) >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

test-clang:
	cmake --preset clang $(host_flags) >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

windows:
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

# Under wine, beside the developer build's programs; skipped without mingw-w64 or wine.
test-windows: build
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; then \
	  $(MAKE) --no-print-directory windows && ctest --preset windows -j $(JOBS); \
	else \
	  echo "Windows tests skipped: mingw-w64 (g++-mingw-w64-x86-64-posix) or wine is missing"; \
	fi

demo: programs
	build/release/tools/make_demo build/demo
	cd build/demo && ../bin/gmlw

# Installs what `make` built, so `sudo make install` compiles nothing as root; a tree not yet
# built is built first, under sudo as the user who called it.
install install-strip:
	@if [ ! -x build/bin/vssl ] || [ ! -x build/bin/tndr ] || [ ! -x build/bin/gmlw ]; then \
	  if [ -n "$${SUDO_USER:-}" ] && [ "$$(id -u)" = 0 ]; then \
	    sudo -u "$$SUDO_USER" $(MAKE) --no-print-directory programs; \
	  else \
	    $(MAKE) --no-print-directory programs; \
	  fi; \
	fi
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" \
	  $(if $(filter install-strip,$@),--strip)

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/uninstall.cmake

# One after the other: the Debian package and the tarball share their build tree.
package:
	@$(MAKE) --no-print-directory package-deb
	@$(MAKE) --no-print-directory package-windows
	@$(MAKE) --no-print-directory package-source
	@ls -l build/packages

package-deb:
	cmake --preset package -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) $(deb_flags) >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack

package-windows:
	cmake --preset windows-package >/dev/null
	cmake --build --preset windows-package -j $(JOBS) --target windows_zip

package-source:
	cmake --preset package >/dev/null
	cmake --build --preset package --target source_tarball

bench:
	cmake --preset bench $(host_flags) >/dev/null
	cmake --build --preset bench -j $(JOBS)

format:
	$(CLANG_FORMAT) -i $$(git ls-files '*.cpp' '*.h')

format-check:
	$(CLANG_FORMAT) --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
