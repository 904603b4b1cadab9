# The real program's diagram window on a class diagram of 2,000 class shapes
# with their members and 2,000 lines beside the same of 100 shapes: repaint,
# scroll, select all, a move with undo and redo, zoom and a drop, each timed
# until the window has painted. Runs under a display.
add_executable(bench_canvas ${CMAKE_CURRENT_SOURCE_DIR}/canvas_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/bench_home.h ${CMAKE_CURRENT_SOURCE_DIR}/bench_measure.h
               ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_canvas PRIVATE kv_app)
kv_apply_common(bench_canvas)
