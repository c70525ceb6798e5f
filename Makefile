# The whole set-up: `make demo` and `make test`.
#   make           the three programs (build/bin) and the demo tool, no tests
#   make demo      sample databases under build/demo (settings reset), gmlw started there
#   make install   the programs, manual pages and docs under $(DESTDIR)$(PREFIX)
#   make build     the developer build in build/dev: programs and tests, warnings as errors
#   make test      the tests: developer build, sanitizer build, the clang build's unit tests,
#                  and the Windows build's under wine
#   make windows   the Windows programs (build/windows/bin/*.exe), cross-built with mingw-w64
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CLANG_FORMAT ?= clang-format

.PHONY: all programs build test test-dev test-sanitize test-clang test-windows windows demo \
	install bench clean format format-check

all: programs

programs:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

test: test-dev test-sanitize test-clang test-windows

test-dev: build
	ctest --preset dev -j $(JOBS)

test-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

test-clang:
	cmake --preset clang >/dev/null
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

install: programs
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)

format:
	$(CLANG_FORMAT) -i $$(git ls-files '*.cpp' '*.h')

format-check:
	$(CLANG_FORMAT) --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
