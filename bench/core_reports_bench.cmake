if(TARGET inventory)
  quorlix_bench(core_reports_bench SOURCES core_reports_bench.cpp DEPS inventory)
endif()
