# Front door: configure, build, run and test through CMake.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GENERATOR ?= $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: build run primup test test-sanitize install package bench soak clean

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G "$(CMAKE_GENERATOR)"

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Options for the programs, e.g. make run ARGS="--data-root ~/old-data".
ARGS ?=

# Only the program itself is built, not the test suite.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target kavelto
	$(abspath $(BUILD))/kavelto $(ARGS)

primup: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target primup
	$(abspath $(BUILD))/primup $(ARGS)

# ctest lists skipped tests without their reason: the tests that skip for
# want of a tool say which package holds it, and these lines are shown once.
SKIP_REASONS = grep -h ' is not installed: install the Debian package ' Testing/Temporary/LastTest.log 2>/dev/null | sort -u | sed 's/^/skipped: /'

test: build
	cd $(BUILD) && { ctest --output-on-failure -j $(JOBS); status=$$?; $(SKIP_REASONS); exit $$status; }

# Leak reports of the libraries' own making are suppressed (see the file).
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -G "$(CMAKE_GENERATOR)" -DKAVELTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

test-sanitize: $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && { $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS); \
	  status=$$?; $(SKIP_REASONS); exit $$status; }

# make install [PREFIX=/usr/local] [DESTDIR=...]
PREFIX ?= /usr/local

# The programs are installed stripped: the debug information stays in build/.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package in build/ (kavelto_<version>_<arch>.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# The Google Benchmark suite of the hot paths (built only where
# libbenchmark-dev is installed) and the headless timing of every operation
# on the largest account; BENCH_ARGS go to the script (e.g. --repeat 5).
BENCH_ARGS ?=

bench: build
	@if [ -x $(BUILD)/kavelto_bench ]; then ./$(BUILD)/kavelto_bench; \
	else echo "make bench: Google Benchmark was not found when $(BUILD) was configured; suite skipped"; fi
	bash bench/headless_bench.sh $(BUILD) $(BENCH_ARGS)

# The random-key soak on the sanitizer build, e.g. make soak MINUTES=30 SEED=42.
# Failing runs are kept in soak-failures/, each with a replay script.
MINUTES ?= 2
SEED ?=
soak: $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target kavelto primup kavelto_soak
	$(SANITIZE_ENV) ./$(SANITIZE_BUILD)/kavelto_soak \
	  --kavelto $(SANITIZE_BUILD)/kavelto --primup $(SANITIZE_BUILD)/primup \
	  --minutes $(MINUTES) $(if $(SEED),--seed $(SEED)) --out soak-failures

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
