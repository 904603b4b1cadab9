# Pictures and layout: a PNG export of a class diagram of 2,000 shapes against
# a full redraw of it into a bitmap plus the PNG encoding, and the automatic
# layout of 1,000 classes in inheritance trees. Needs a display (run under
# Xvfb).
kv_add_benchmark(NAME picture SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_bench.cpp
                 DEPS kv_diagrams kv_shapes kv_shapes_framework kv_model kv_platform)
