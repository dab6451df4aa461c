quorlix_bench(payroll_year_bench SOURCES payroll_year_bench.cpp DEPS payroll tools)
