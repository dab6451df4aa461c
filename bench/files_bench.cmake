quorlix_bench(files_bench SOURCES files_bench.cpp DEPS platform_files)
