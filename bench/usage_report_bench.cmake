if(TARGET inventory)
  quorlix_bench(usage_report_bench SOURCES usage_report_bench.cpp DEPS inventory)
endif()
