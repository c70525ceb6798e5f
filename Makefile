# The whole set-up: `make demo` and `make test`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test test-release test-sanitize test-windows windows demo install bench clean format

all: build

build:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: test-release test-sanitize test-windows

test-release: build
	ctest --preset release -j $(JOBS)

test-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The Windows programs (build/windows/bin/*.exe), cross-built with mingw-w64.
windows:
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

# Their tests run under wine, beside the programs built above; without mingw-w64 or wine they
# are skipped.
test-windows: build
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; then \
	  $(MAKE) --no-print-directory windows && ctest --preset windows -j $(JOBS); \
	else \
	  echo "Windows tests skipped: mingw-w64 (g++-mingw-w64-x86-64-posix) or wine is missing"; \
	fi

demo: build
	build/release/tools/make_demo build/demo
	cd build/demo && ../bin/gmlw

install: build
	cmake --install build/release --prefix $(PREFIX)

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
