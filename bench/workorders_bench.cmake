quorlix_bench(workorders_bench SOURCES workorders_bench.cpp DEPS workorders)
