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
