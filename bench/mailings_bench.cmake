if(TARGET reports)
  quorlix_bench(mailings_bench SOURCES mailings_bench.cpp DEPS reports)
endif()
