# Diagram drawing: a full redraw of 2,000 element shapes with ten member lines
# each against the same drawing calls on a bare memory context, and rebuilding
# the texts of growing numbers of shapes. Needs a display (run under Xvfb).
kv_add_benchmark(NAME shapes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shapes_bench.cpp
                 DEPS kv_shapes kv_shapes_framework)
