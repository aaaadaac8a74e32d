# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan

.PHONY: all deps build build-asan run test test-release test-asan test-fuzz bench fuzz format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DFIELDMENU_SANITIZE=ON -DFIELDMENU_WINDOW=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/fieldmenu

test: test-release test-asan test-fuzz

test-release: build
	cd $(RELEASE_DIR) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	scripts/run-bench

test-fuzz: deps
	scripts/run-fuzz short

fuzz: deps
	scripts/run-fuzz long

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
