# Android: the NDK provides jni.h and liblog; nlohmann::json 3.11.2,
# json-parser 1.1.0 and fast_float 3.9.0 are fetched at configure time as
# the release tags' source archives, each pinned by URL and SHA-256. A
# download whose hash differs stops the configure step.
#
# The hashes are those of the same archives as Debian ships them for
# bookworm (nlohmann-json3 3.11.2-2, libjsonparser 1.1.0-2, fast-float
# 3.9.0-1): each .orig tarball there is the tag's git archive (top folder
# json-3.11.2 at commit bc889afb4c5bf1c0d8ee29ef35eaaf4c8bef8a5d,
# json-parser-1.1.0 at commit 358181b530127c964962bc248014971d0d478ee2,
# fast_float-3.9.0 at commit 7a6fe5ee799bc5583b9f8ac62966b15d669bed0f),
# and its hash is listed in the signed .dsc. To check again:
#   apt-get source --download-only nlohmann-json3 libjsonparser fast-float   (needs a deb-src line)
#   sha256sum nlohmann-json3_3.11.2.orig.tar.gz libjsonparser_1.1.0.orig.tar.gz fast-float_3.9.0.orig.tar.gz
# fast_float's is taken from Debian's tarball alone: that tarball carries
# the tag's folder, commit and git's gzip header, but Debian's watch file
# (in its .debian.tar.xz, which the archive did not serve when this was
# checked) was not seen, and the tag URL could not be fetched here to compare the bytes. If
# the archive the URL serves differs, the configure step stops on the hash.
include(FetchContent)

FetchContent_Declare(nlohmann_json
  URL https://github.com/nlohmann/json/archive/refs/tags/v3.11.2.tar.gz
  URL_HASH SHA256=d69f9deb6a75e2580465c6c4c5111b89c4dc2fa94e3a85fcd2ffcd9a143d9273)
set(JSON_BuildTests OFF CACHE INTERNAL "")
set(JSON_Install OFF CACHE INTERNAL "")
FetchContent_MakeAvailable(nlohmann_json)
target_link_libraries(quorvel_json INTERFACE nlohmann_json::nlohmann_json)

FetchContent_Declare(json_parser
  URL https://github.com/json-parser/json-parser/archive/refs/tags/v1.1.0.tar.gz
  URL_HASH SHA256=5c278793269dbbf98d5f1592c797234581df69088d2838a14154b4af52ebd133)
FetchContent_GetProperties(json_parser)
if(NOT json_parser_POPULATED)
  FetchContent_Populate(json_parser)
endif()
add_library(quorvel_jsonparser_src STATIC ${json_parser_SOURCE_DIR}/json.c)
target_include_directories(quorvel_jsonparser_src PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include/json-parser)
configure_file(${json_parser_SOURCE_DIR}/json.h ${CMAKE_CURRENT_BINARY_DIR}/json-parser-include/json-parser/json.h COPYONLY)
target_link_libraries(quorvel_jsonparser INTERFACE quorvel_jsonparser_src m)

FetchContent_Declare(fast_float
  URL https://github.com/fastfloat/fast_float/archive/refs/tags/v3.9.0.tar.gz
  URL_HASH SHA256=a10443e13748291709b422b2da49fc6753a1a43bf24205d4600595dfe3d811bb)
set(FASTFLOAT_INSTALL OFF CACHE INTERNAL "")
FetchContent_MakeAvailable(fast_float)
target_link_libraries(quorvel_fast_float INTERFACE FastFloat::fast_float)

target_link_libraries(quorvel_log INTERFACE log)
