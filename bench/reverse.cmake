# Reverse engineering on large generated sources: tokenising, comment look-ups
# for every declaration and preprocessing, each expected to grow linearly.
kv_add_benchmark(NAME reverse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reverse_bench.cpp DEPS kv_reverse)
