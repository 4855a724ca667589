# Android: the NDK provides jni.h and liblog; nlohmann::json 3.11.2 and
# json-parser are fetched as pinned release sources at configure time.
include(FetchContent)

FetchContent_Declare(nlohmann_json
  URL https://github.com/nlohmann/json/releases/download/v3.11.2/json.tar.xz
  URL_HASH SHA256=8c4b26bf4b422252e13f332bc5e388ec0ab5c3443d24399acb675e68278d341f)
set(JSON_BuildTests OFF CACHE INTERNAL "")
FetchContent_MakeAvailable(nlohmann_json)
target_link_libraries(quorvel_json INTERFACE nlohmann_json::nlohmann_json)

FetchContent_Declare(json_parser
  URL https://github.com/json-parser/json-parser/archive/refs/tags/v1.1.0.tar.gz
  URL_HASH SHA256=${QUORVEL_JSON_PARSER_SHA256})
FetchContent_GetProperties(json_parser)
if(NOT json_parser_POPULATED)
  FetchContent_Populate(json_parser)
endif()
add_library(quorvel_jsonparser_src STATIC ${json_parser_SOURCE_DIR}/json.c)
target_include_directories(quorvel_jsonparser_src PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include/json-parser)
configure_file(${json_parser_SOURCE_DIR}/json.h ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include/json-parser/json.h COPYONLY)
target_link_libraries(quorvel_jsonparser INTERFACE quorvel_jsonparser_src m)

target_link_libraries(quorvel_log INTERFACE log)
