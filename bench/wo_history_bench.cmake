quorlix_bench(wo_history_bench SOURCES wo_history_bench.cpp DEPS workorders)
