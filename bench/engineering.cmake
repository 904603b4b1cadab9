# Importing the JDK's java.util through the code manager, end to end, with the
# time of parsing and of model building printed apart.
add_executable(bench_engineering_import ${CMAKE_CURRENT_SOURCE_DIR}/engineering_import_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/xmi_quiet_prompt.h)
target_link_libraries(bench_engineering_import PRIVATE kv_engineering kv_codegen kv_reverse kv_model kv_platform)
kv_apply_common(bench_engineering_import)
