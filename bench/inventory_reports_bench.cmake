if(TARGET inventory)
  quorlix_bench(inventory_reports_bench SOURCES inventory_reports_bench.cpp DEPS inventory)
endif()
