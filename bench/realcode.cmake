# Real code bases read by the parsers beside universal-ctags on the same files:
# the JDK's java/util and 200 wxWidgets headers with default settings. Prints
# class-like counts, files that fail and times side by side.
add_executable(bench_realcode ${CMAKE_CURRENT_SOURCE_DIR}/realcode_bench.cpp)
target_link_libraries(bench_realcode PRIVATE kv_reverse)
kv_apply_common(bench_realcode)
