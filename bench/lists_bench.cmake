quorlix_bench(lists_bench SOURCES lists_bench.cpp DEPS platform_ui)
