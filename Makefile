# The whole set-up: `make demo` and `make test`.
#   make           the three programs (build/bin) and the demo tool, no tests
#   make demo      sample databases under build/demo (settings reset), gmlw started there
#   make install   the programs, manual pages and docs under $(DESTDIR)$(PREFIX)
#   make build     the developer build in build/dev: programs and tests, warnings as errors
#   make test      the tests: developer build, sanitizer build, and the clang build's unit tests
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CLANG_FORMAT ?= clang-format

.PHONY: all programs build test test-dev test-sanitize test-clang demo install bench clean \
	format format-check

all: programs

programs:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

test: test-dev test-sanitize test-clang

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
