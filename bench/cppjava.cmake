# The C++ and Java parsers on real sources against universal-ctags on the same files.
kv_add_benchmark(NAME cppjava SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cppjava_bench.cpp DEPS kv_reverse)
