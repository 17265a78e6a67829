# The layers as the build makes them, for the check of what each compile of
# the program read (tests/layers). The compiler writes, for every object, the
# files it read: the check holds each of them against the layer the object
# belongs to. A header is read in the layer of whoever includes it, so a
# header that only layers above (or only tests) include would be judged by
# a wider layer than its own, or never: each header is therefore also
# compiled alone, as its own layer sees it, and that object is checked too.
#
# tallivor_layer_map(<output> PROGRAM <folder> TESTS <folder> LAYERS <target>...)
#
# writes <output> with, for the build: the source and build folders, the
# folder of the program's files and that of the tests, the generator and its
# program, Qt's root of headers; for each layer: the folder its sources are
# named from, the libraries it links, every folder its files may include
# from (those of the libraries included), its files, the folders of the
# build whose files it makes (its moc and ui headers, its header checks),
# and its objects (those of its header checks and of the object libraries
# it brings to what links it included).
function(tallivor_layer_map output)
  cmake_parse_arguments(PARSE_ARGV 1 MAP "" "PROGRAM;TESTS" "LAYERS")
  set(map "")
  string(APPEND map
         "source\t${PROJECT_SOURCE_DIR}\n"
         "build\t${PROJECT_BINARY_DIR}\n"
         "program\t${MAP_PROGRAM}\n"
         "tests\t${MAP_TESTS}\n"
         "generator\t${CMAKE_GENERATOR}\n"
         "make\t${CMAKE_MAKE_PROGRAM}\n"
         "qt\t${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}\n")
  set(all_checks "")
  foreach(layer ${MAP_LAYERS})
    set(checks_folder ${CMAKE_CURRENT_BINARY_DIR}/header-checks/${layer})
    # CMake's documented place of a target's moc and ui files when
    # AUTOGEN_BUILD_DIR is not set.
    set(autogen_set $<TARGET_PROPERTY:${layer},AUTOGEN_BUILD_DIR>)
    set(autogen "$<IF:$<BOOL:${autogen_set}>,${autogen_set},$<TARGET_PROPERTY:${layer},BINARY_DIR>/${layer}_autogen>")
    tallivor_header_checks(${layer} ${checks_folder} ${autogen} checks)
    set(objects "$<JOIN:$<TARGET_OBJECTS:${layer}>,\t>")
    # Object libraries that come with the layer into whatever links it (Qt's
    # resources of a static library) are compiles of the layer too.
    get_target_property(linked ${layer} LINK_LIBRARIES)
    get_target_property(passed ${layer} INTERFACE_LINK_LIBRARIES)
    set(object_libraries "")
    foreach(library IN LISTS linked passed)
      if(TARGET ${library})
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY" AND NOT library IN_LIST object_libraries)
          list(APPEND object_libraries ${library})
          string(APPEND objects "\t$<JOIN:$<TARGET_OBJECTS:${library}>,\t>")
        endif()
      endif()
    endforeach()
    if(checks)
      string(APPEND objects "\t$<JOIN:$<TARGET_OBJECTS:${checks}>,\t>")
      list(APPEND all_checks ${checks})
    endif()
    string(APPEND map
           "layer\t${layer}\n"
           "folder\t$<TARGET_PROPERTY:${layer},SOURCE_DIR>\n"
           "links\t$<JOIN:$<TARGET_PROPERTY:${layer},LINK_LIBRARIES>,\t>\n"
           "includes\t$<JOIN:$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>,\t>\n"
           "sources\t$<JOIN:$<TARGET_PROPERTY:${layer},SOURCES>,\t>\n"
           "generated\t${autogen}\t${checks_folder}\n"
           "objects\t${objects}\n")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${map}")
  set(TALLIVOR_HEADER_CHECKS ${all_checks} PARENT_SCOPE)
endfunction()

# tallivor_header_checks(<layer> <folder> <autogen> <variable>): one object
# per header of <layer>, compiled from a file in <folder> that includes that
# header alone, as the layer's own files are: its include roots and its ui
# headers (in <autogen>) first, then what the libraries it links give. An
# include that reaches a layer <layer> does not use then fails to build as
# it would in the layer's own files, and what the header reads in its own
# layer is in that object's dependency file. Sets <variable> to the target
# of the checks (empty when <layer> has no header).
function(tallivor_header_checks layer folder autogen variable)
  get_target_property(sources ${layer} SOURCES)
  get_target_property(source_dir ${layer} SOURCE_DIR)
  set(checks "")
  foreach(source ${sources})
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.h$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE header)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${header} NORMALIZE in_sources)
    if(in_sources)
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE name)
    else()
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_BINARY_DIR} OUTPUT_VARIABLE name)
      set(name generated/${name})
    endif()
    set(check ${folder}/${name}.cpp)
    # Written only when it changes, so that a configuration rebuilds nothing.
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND checks ${check})
  endforeach()
  if(NOT checks)
    set(${variable} "" PARENT_SCOPE)
    return()
  endif()
  set(target ${layer}_header_checks)
  add_library(${target} OBJECT ${checks})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  get_target_property(own_includes ${layer} INCLUDE_DIRECTORIES)
  get_target_property(links ${layer} LINK_LIBRARIES)
  target_include_directories(${target} PRIVATE ${autogen}/include)
  if(own_includes)
    target_include_directories(${target} PRIVATE ${own_includes})
  endif()
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${layer},COMPILE_DEFINITIONS>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${layer},COMPILE_OPTIONS>)
  if(links)
    target_link_libraries(${target} PRIVATE ${links})
  endif()
  # The layer's own ui headers are made by its build.
  add_dependencies(${target} ${layer})
  set(${variable} ${target} PARENT_SCOPE)
endfunction()
