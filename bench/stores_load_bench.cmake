quorlix_bench(stores_load_bench SOURCES stores_load_bench.cpp DEPS stores)
