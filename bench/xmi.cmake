# Model files: a round-trip tool that opens a model file and saves it to a
# second path with the times of both steps, and a benchmark of opening, saving
# and closing generated models of about 100,000 and 1,000,000 elements against
# the own XML layer's parse and write of the same file.
add_executable(bench_xmi_roundtrip ${CMAKE_CURRENT_SOURCE_DIR}/xmi_roundtrip.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_xmi_roundtrip PRIVATE kv_persistence kv_model kv_platform)
kv_apply_common(bench_xmi_roundtrip)

add_executable(bench_xmi ${CMAKE_CURRENT_SOURCE_DIR}/xmi_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_xmi PRIVATE kv_persistence kv_model kv_platform)
kv_apply_common(bench_xmi)

# The program's model-open road (model file, then the model tree in a real tree
# control) against the model-file open alone; runs under a display.
add_executable(bench_model_open ${CMAKE_CURRENT_SOURCE_DIR}/model_open_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/bench_home.h ${CMAKE_CURRENT_SOURCE_DIR}/bench_measure.h
               ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_model_open PRIVATE kv_app)
kv_apply_common(bench_model_open)
