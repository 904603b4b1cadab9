# The own XML reader and writer against libxml2 and pugixml on one generated
# model-like document of about 50 MB. pugixml serves as a yardstick only.
find_package(pugixml REQUIRED)
kv_add_benchmark(NAME xml SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_bench.cpp
                 DEPS kv_persistence pugixml::pugixml LibXml2::LibXml2)
