# The diagram clipboard: copying 1,000 class shapes with 1,000 lines and
# pasting them deep (new elements) into an empty diagram. Needs a display
# (run under Xvfb).
kv_add_benchmark(NAME clipboard SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_bench.cpp
                 DEPS kv_diagrams kv_shapes kv_shapes_framework kv_model kv_platform)
