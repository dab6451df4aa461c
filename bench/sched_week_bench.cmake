quorlix_bench(sched_week_bench SOURCES sched_week_bench.cpp DEPS scheduler)
