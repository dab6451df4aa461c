if(TARGET reports)
  quorlix_bench(labels_bench SOURCES labels_bench.cpp DEPS reports)
endif()
