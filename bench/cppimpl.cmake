# The C++ parser's implementation-file pass on a large generated .cpp whose
# bodies call the class's operations by their qualified names.
kv_add_benchmark(NAME cppimpl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cppimpl_bench.cpp DEPS kv_reverse)
