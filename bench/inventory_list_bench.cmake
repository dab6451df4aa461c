if(TARGET inventory)
  quorlix_bench(inventory_list_bench SOURCES inventory_list_bench.cpp DEPS inventory)
endif()
