if(TARGET customers)
  quorlix_bench(customer_search_bench SOURCES customer_search_bench.cpp DEPS customers)
endif()
