quorlix_bench(wo_archive_bench SOURCES wo_archive_bench.cpp DEPS stores)
