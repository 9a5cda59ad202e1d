# Top-level entry points: `make test`, `make run` and `make bench`. JOBS=N limits the build's parallelism;
# CMAKE_ARGS passes options to the configure step (e.g. -DZORVAN_WERROR=ON).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test bench run clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# Builds and starts the client. With the local game server built (build/zorvan-server), it is
# started first on its default ports, the client is pointed at it, and it is stopped when the
# client ends. Extra client options: make run ARGS="--size 1280x720".
SERVER_HTTP_PORT ?= 18080
run: build
	@server=$(BUILD_DIR)/zorvan-server; pid=; \
	if [ -x "$$server" ]; then \
	  "$$server" & pid=$$!; \
	  trap 'kill $$pid 2>/dev/null; wait $$pid 2>/dev/null' EXIT INT TERM; \
	  echo "local game server started (pid $$pid)"; \
	else \
	  echo "no $$server yet: the client starts without a game server"; \
	fi; \
	$(BUILD_DIR)/zorvan --resource-base http://127.0.0.1:$(SERVER_HTTP_PORT)/ $(ARGS)

clean:
	@rm -rf $(BUILD_DIR)
