# The whole set-up: `make demo` and `make test`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test test-release test-sanitize demo install bench clean format

all: build

build:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: test-release test-sanitize

test-release: build
	ctest --preset release -j $(JOBS)

test-sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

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
