# The application manifest names the processor (x86); version.rc finds it on the resource
# compiler's include path.
set(ARCH x86)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/karvel.manifest.in
               ${CMAKE_CURRENT_BINARY_DIR}/karvel.manifest @ONLY)
target_include_directories(karvel PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/version.rc APPEND PROPERTY
             OBJECT_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/karvel.manifest)
