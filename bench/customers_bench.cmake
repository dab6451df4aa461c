quorlix_bench(customers_bench SOURCES customers_bench.cpp DEPS stores)
