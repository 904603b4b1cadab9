# Diagrams: opening (load, text rebuild, refresh) and storing a class diagram
# of 2,000 shapes. Needs a display (run under Xvfb).
kv_add_benchmark(NAME diagram SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/diagram_bench.cpp
                 DEPS kv_diagrams kv_shapes kv_shapes_framework kv_model kv_platform)
