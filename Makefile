# The two commands of the README: `make run` and `make test`. Both install what is missing first:
# `make run` only what building and running need, `make test` the test, X, browser and packaging
# tools as well.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
ASAN_WINDOW_DIR := build/asan-window
PLAIN_RELEASE_DIR := build/plain-release
PACKAGE_DIR := build/package
# The project's own builds treat warnings as errors; a plain cmake build does not.
WERROR := -DFIELDMENU_WERROR=ON
# `make install PREFIX=/usr DESTDIR=/tmp/stage`
PREFIX ?= /usr/local
DESTDIR ?=
WEB_DIR := build/web
PORT ?= 8000
# `make run ARGS="--window --keys modern"` hands ARGS to the program.
ARGS ?=
# CMake's makefiles call make again; its "Entering directory" lines would bury what matters.
MAKEFLAGS += --no-print-directory

.PHONY: all deps deps-test deps-web build build-asan build-asan-window build-plain-release run test \
	test-parts test-release test-asan test-asan-window test-fuzz test-plain-release test-package \
	deps-windows windows test-windows \
	bench fuzz install package web serve format clean

all: build

deps:
	@scripts/install-deps run

deps-test:
	@scripts/install-deps test

deps-web:
	@scripts/install-deps web

build: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

build-asan: deps-test
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DFIELDMENU_SANITIZE=ON -DFIELDMENU_WINDOW=OFF $(WERROR) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

# The same sanitizers with the window: only the programs its end-to-end tests run (the target
# e2e_programs), so that the window's faults are caught as the platform's are, in minutes.
build-asan-window: deps-test
	@cmake -S . -B $(ASAN_WINDOW_DIR) -DCMAKE_BUILD_TYPE=Debug -DFIELDMENU_SANITIZE=ON $(WERROR) >/dev/null
	@cmake --build $(ASAN_WINDOW_DIR) -j $(JOBS) --target e2e_programs

# CMake's plain Release type (-O3), where GCC warns of things it does not see at -O2: built with
# warnings as errors so that a distribution's Release build does not meet them first.
PLAIN_RELEASE_BUILD := cmake -S . -B $(PLAIN_RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release $(WERROR) >/dev/null && \
	cmake --build $(PLAIN_RELEASE_DIR) -j $(JOBS)
build-plain-release: deps-test
	@$(PLAIN_RELEASE_BUILD)

# Only the program and what it links: the tests and benchmarks wait for `make test` and `make bench`.
# The compiler's lines are shown only when the build fails (warnings are errors here).
run: deps
	@echo "building $(RELEASE_DIR)/fieldmenu"
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null
	@log=$$(cmake --build $(RELEASE_DIR) -j $(JOBS) --target fieldmenu 2>&1) || \
	  { printf '%s\n' "$$log"; exit 1; }
	./$(RELEASE_DIR)/fieldmenu $(ARGS)

# Each part records its line with scripts/test-summary, and the run ends with their summary (also
# when a part fails, which stops the run there).
test:
	@scripts/test-summary begin
	@$(MAKE) test-parts; scripts/test-summary show $$?

test-parts: test-release test-asan test-asan-window test-fuzz test-plain-release test-package \
	test-windows

# The browser test's driver, pinned by package-lock.json; it brings no browser of its own.
node_modules/.package-lock.json: package.json package-lock.json | deps-test
	npm ci --no-audit --no-fund

test-release: deps-test build node_modules/.package-lock.json
	@scripts/test-summary run release -- \
	  ctest --test-dir $(RELEASE_DIR) --output-on-failure --no-tests=error -j $(JOBS)

# The packaging label here checks what a build without the window installs.
test-asan: build-asan
	@scripts/test-summary run sanitizers -- \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure --no-tests=error -j $(JOBS) -L 'unit|packaging'

test-asan-window: build-asan-window
	@scripts/test-summary run "sanitizers, window" -- \
	  ctest --test-dir $(ASAN_WINDOW_DIR) --output-on-failure --no-tests=error -j $(JOBS) -L e2e

test-plain-release: deps-test
	@scripts/test-summary run "plain Release build" -- sh -c '$(PLAIN_RELEASE_BUILD)'

# The Windows download: build/windows/fieldmenu-VERSION-windows-x64.zip, cross-built with mingw-w64
# against Debian's sources of its libraries, built once per clone under build/windows-deps.
deps-windows:
	@scripts/install-deps windows

windows: deps-windows build
	@scripts/make-windows $(JOBS)

# The zip built, then the Windows programs under Wine: the replay byte-identical to the Linux one,
# the window against the replay's pictures.
test-windows: deps-test build
	@scripts/test-summary run windows -- scripts/test-windows $(JOBS)

# The page: build/web/ holds everything a static web server needs.
web: deps-web
	@scripts/build-web $(JOBS)

serve: web
	@echo "serving $(WEB_DIR) at http://127.0.0.1:$(PORT)/ (Ctrl+C stops)"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_DIR)

# The page's rows drive headless Chromium with the browser test's puppeteer-core.
bench: deps-test build node_modules/.package-lock.json
	scripts/run-bench

test-fuzz: deps-test
	@scripts/test-summary run fuzzers -- scripts/run-fuzz short

fuzz: deps-test
	scripts/run-fuzz long

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

# A Debian package built with Debian's compiler and linker flags, hardened, then checked.
package: deps-test
	JOBS=$(JOBS) scripts/make-package $(PACKAGE_DIR)

# The package of the commit built in two clones: the same bytes, and lintian finds nothing.
test-package: deps-test
	@JOBS=$(JOBS) scripts/test-summary run package -- scripts/check-reproducible

format: node_modules/.package-lock.json
	clang-format -i $$(git ls-files '*.cpp' '*.h')
	node_modules/.bin/prettier --write --log-level warn $$(git ls-files '*.js' '*.mjs')

clean:
	rm -rf build
