quorlix_bench(wo_index_rebuild_bench SOURCES wo_index_rebuild_bench.cpp DEPS tools)
if(TARGET wo_index_rebuild_bench)
  target_compile_definitions(wo_index_rebuild_bench PRIVATE QUORLIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
