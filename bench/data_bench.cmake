quorlix_bench(data_bench SOURCES data_bench.cpp DEPS platform_data)
