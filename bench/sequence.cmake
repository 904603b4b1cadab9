# Sequence diagrams: a diagram of 100 objects and 2,000 calls; one call moved
# by the drag gesture, the activations retuned and the lifelines tidied, each
# against a full redraw. Needs a display (run under Xvfb).
kv_add_benchmark(NAME sequence SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sequence_bench.cpp
                 DEPS kv_diagrams kv_shapes kv_shapes_framework kv_model kv_platform)
