# Two entry points: `make run` plays the game, `make test` runs the whole suite.
# Both install what is missing, configure and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps configure build clean

run: build
	./$(BUILD_DIR)/plumbline

test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1400x24" ctest --output-on-failure -j $(JOBS)

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
