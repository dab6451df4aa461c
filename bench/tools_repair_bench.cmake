quorlix_bench(tools_repair_bench SOURCES tools_repair_bench.cpp DEPS tools)
