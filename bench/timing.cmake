# Timing lifelines and swimlanes: a lifeline of 2,000 events rebuilt and
# drawn, and an activity diagram of 20 swimlanes and 1,000 notes redrawn,
# each against the same drawing calls on a bare memory context. Needs a
# display (run under Xvfb).
kv_add_benchmark(NAME timing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/timing_bench.cpp
                 DEPS kv_diagrams kv_shapes kv_shapes_framework)
