# The project's commands. Each is a thin layer over the presets in CMakePresets.json.

SOURCES = $(shell find $(wildcard include src tests examples bench fuzz) -name '*.h' -o -name '*.c' -o -name '*.cpp')

.PHONY: demo test bench fuzz release format format-check tidy packages

test: format-check
	cmake --preset test
	cmake --build --preset test
	ctest --preset test --parallel $(shell nproc)

demo: release
	build/release/examples/demo_acquire build/demo.cfb
	build/release/examples/demo_read build/demo.cfb

release: packages
	cmake --preset release
	cmake --build --preset release

bench: packages
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/zern_bench

FUZZ_SECONDS = 600

fuzz: packages
	cmake --preset fuzz
	cmake --build build/fuzz --target fuzzers
	scripts/fuzz.sh $(FUZZ_SECONDS)

format: packages
	@clang-format -i $(SOURCES)

format-check: packages
	@clang-format --dry-run --Werror $(SOURCES)

tidy: release
	run-clang-tidy -quiet -p build/release '^$(CURDIR)/(src|examples)/'

packages:
	@scripts/install-packages.sh
