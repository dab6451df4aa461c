# The real program's start, timed from outside: it runs Quorlix on a data directory made by
# newdatadir, so both must be built first.
if(TARGET Quorlix AND TARGET newdatadir)
  quorlix_bench(startup_bench SOURCES startup_bench.cpp)
  target_compile_definitions(startup_bench PRIVATE
    "QUORLIX_PROGRAM=\"$<TARGET_FILE:Quorlix>\""
    "NEWDATADIR_PROGRAM=\"$<TARGET_FILE:newdatadir>\"")
  add_dependencies(startup_bench Quorlix newdatadir)
endif()
