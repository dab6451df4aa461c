quorlix_bench(tools_bench SOURCES tools_bench.cpp DEPS tools)
