# Importing a generated Rose petal model of about 50,000 elements and views
# through the Rose import, against the petal tokenizer's read of the same
# bytes.
add_executable(bench_rose ${CMAKE_CURRENT_SOURCE_DIR}/rose_bench.cpp)
target_link_libraries(bench_rose PRIVATE kv_interchange_rose kv_interchange kv_model kv_platform)
kv_apply_common(bench_rose)
