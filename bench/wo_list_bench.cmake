quorlix_bench(wo_list_bench SOURCES wo_list_bench.cpp DEPS reports)
