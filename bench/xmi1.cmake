# Importing a generated UML 1.4 document of about 50,000 elements, in the
# shape other tools write, through the XMI manager, against the own XML
# layer's and libxml2's parse of the same bytes.
add_executable(bench_xmi1 ${CMAKE_CURRENT_SOURCE_DIR}/xmi1_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_xmi1 PRIVATE kv_interchange_xmi1 kv_persistence kv_model kv_platform)
kv_apply_common(bench_xmi1)
