# Two entry points: `make run` plays the game, `make test` runs the whole suite.
# Both install what is missing, configure and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps configure build clean asan-configure asan-build test-asan soak crash-trials fuzz harness-short bench-load

run: build
	./$(BUILD_DIR)/plumbline

test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1400x24" ctest --output-on-failure -j $(JOBS)
	$(MAKE) harness-short

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# The sanitizer build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers'
# coverage instrumentation, shared by the sanitizer suite, the soak and the fuzz targets.
ASAN_DIR ?= build-asan
LSAN_SUPP := $(CURDIR)/tools/harness/lsan.supp
# The software GL driver is unloaded when its last context goes, so its leaks would be reported
# from an unknown module that no suppression can name; preloaded, it stays mapped until exit.
GL_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
SANITIZER_ENV := LSAN_OPTIONS=suppressions=$(LSAN_SUPP):print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(if $(GL_DRIVER),LD_PRELOAD=$(GL_DRIVER))

asan-configure: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DPLUMBLINE_FUZZ=ON -DPLUMBLINE_BENCH=OFF

asan-build: asan-configure
	cmake --build $(ASAN_DIR) -j $(JOBS)

# The whole suite under both sanitizers.
test-asan: asan-build
	cd $(ASAN_DIR) && $(SANITIZER_ENV) xvfb-run -a -s "-screen 0 1280x1400x24" ctest --output-on-failure -j $(JOBS)

# 1000 levels under the sanitizers with every autoplay policy; peak memory must stay flat.
soak: asan-configure
	cmake --build $(ASAN_DIR) -j $(JOBS) --target plumbline ui_atlases pl_sounds
	python3 tools/harness/soak.py --binary $(ASAN_DIR)/plumbline --levels 1000 --flat

# 1000 kills at seeded moments; nothing saved may be lost.
crash-trials: build
	python3 tools/harness/crash_trials.py --binary $(BUILD_DIR)/plumbline --trials 1000 --seed 1

# A million inputs per fuzz target.
fuzz: deps
	FUZZ_BUILD_DIR=$(ASAN_DIR) bash scripts/fuzz.sh 1000000

# The harnesses' short runs, as CI takes them: a 30-level soak and a short run of each fuzzer.
harness-short: asan-configure
	cmake --build $(ASAN_DIR) -j $(JOBS) --target plumbline ui_atlases pl_sounds
	python3 tools/harness/soak.py --binary $(ASAN_DIR)/plumbline --levels 30
	FUZZ_BUILD_DIR=$(ASAN_DIR) bash scripts/fuzz.sh 20000

# The frame budgets: a headless frame of each level scene on one core (under 0.25 ms), then each
# level scene in a window on two cores beside the 60 fps budget, BENCH_FRAMES frames each.
BENCH_FRAMES ?= 300
.PHONY: bench-frame bench-load
bench-frame: build
	taskset -c 0 ./$(BUILD_DIR)/bench/frame/level_frame_bench
	bash bench/frame/window_frames.sh ./$(BUILD_DIR)/plumbline $(BENCH_FRAMES)

# Load and memory benchmarks beside their budgets: the scene switch and the start to first frame
# in a window, then the peak memory of autoplay runs (headless 20 and 300 levels, windowed 20).
bench-load: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1400x24" ./bench/load/load_bench 2>/dev/null | grep -E '^(BM_|Run|---|Benchmark)'
	python3 bench/load/peak_memory.py --binary $(BUILD_DIR)/plumbline --levels 20 300
	python3 bench/load/peak_memory.py --binary $(BUILD_DIR)/plumbline --levels 20 --windowed \
		--floor-binary $(BUILD_DIR)/bench/load/driver_floor_bench
