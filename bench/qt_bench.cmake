if(TARGET platform_qt)
  quorlix_bench(qt_bench SOURCES qt_bench.cpp DEPS platform_qt)
endif()
