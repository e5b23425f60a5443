# Builds of one commit give the same bytes wherever the tree and the build
# folder are: no absolute paths (__FILE__, debug information) in any object,
# and no link time in the Windows files' headers. GCC takes the last map that
# fits, so the build folder's comes last for a build folder inside the tree.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
