# The real programs' starts, timed from outside: it runs Quorlix, XVSched and XVTools on data
# directories made by newdatadir, beside bare_window (a plain Qt window) started the same way.
if(TARGET Quorlix AND TARGET XVSched AND TARGET XVTools AND TARGET newdatadir AND TARGET platform_qt)
  find_package(SQLite3 REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(bare_window BareWindowMain.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets)
  quorlix_bench(startup_bench SOURCES startup_bench.cpp DEPS stores)
  target_link_libraries(startup_bench PRIVATE SQLite::SQLite3)
  target_compile_definitions(startup_bench PRIVATE
    "QUORLIX_PROGRAM=\"$<TARGET_FILE:Quorlix>\""
    "XVSCHED_PROGRAM=\"$<TARGET_FILE:XVSched>\""
    "XVTOOLS_PROGRAM=\"$<TARGET_FILE:XVTools>\""
    "NEWDATADIR_PROGRAM=\"$<TARGET_FILE:newdatadir>\""
    "BARE_WINDOW_PROGRAM=\"$<TARGET_FILE:bare_window>\"")
  add_dependencies(startup_bench Quorlix XVSched XVTools newdatadir bare_window)
endif()
