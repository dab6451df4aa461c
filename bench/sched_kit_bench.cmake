quorlix_bench(sched_kit_bench SOURCES sched_kit_bench.cpp DEPS scheduler)
