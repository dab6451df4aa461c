quorlix_bench(inventory_bench SOURCES inventory_bench.cpp DEPS stores)
