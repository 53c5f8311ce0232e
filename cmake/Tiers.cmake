# How a tier's library is compiled and linked.

set(QUIB_TIERS j1 j2 j3)

# The assembler is told the instruction set too, so that it refuses a later instruction.
set(QUIB_j1_OPTIONS -march=x86-64 -msse3 -mtune=generic -Wa,-march=generic64+sse3)
set(QUIB_j2_OPTIONS -march=x86-64 -msse3 -mtune=core2 -Wa,-march=generic64+sse3)
set(QUIB_j3_OPTIONS -march=x86-64 -msse4.1 -mtune=generic -Wa,-march=generic64+sse4.1)

set(QUIB_OPTIONS
    -O2                     # in every build type: an entry needs its kernel inlined
    -fsignaling-nans        # x * 1 is not x: it quiets a NaN
    -fno-math-errno         # sqrt is an instruction
    -fno-stack-protector    # its prologue overwrites EAX, which carries an argument
    -fno-tree-vectorize     # it builds vectors ahead of an entry's first statement, over the arguments
    -fno-tree-ter           # it puts off values until their use, and holds their operands meanwhile
    -fno-ipa-sra            # `flatten` does not inline the clones that these two make
    -fno-ipa-cp
    -fcf-protection=none
    -fno-exceptions
    -fno-rtti
    -fvisibility=hidden
    --param=sra-max-scalarization-size-Ospeed=1024 # wide vectors stay in registers
    -Wno-ignored-attributes # __m128i as a template argument
)

# quib_add_library(<target> TIER <tier> NAME <file name> DIRECTORY <below the build folder>
#                  SOURCES <file>... [OPTIONS <compiler option>...])
# The object files are the target <target>_objects.
function(quib_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIER;NAME;DIRECTORY" "SOURCES;OPTIONS")

  add_library(${target}_objects OBJECT ${arg_SOURCES})
  set_target_properties(${target}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # One build for each instruction set is enough for clang-tidy.
  if(arg_TIER STREQUAL "j2" OR arg_OPTIONS)
    set_target_properties(${target}_objects PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
  endif()
  target_include_directories(${target}_objects PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target}_objects PRIVATE QUIB_TIER=${arg_TIER})
  target_compile_options(${target}_objects
                         PRIVATE ${QUIB_OPTIONS} ${QUIB_${arg_TIER}_OPTIONS} ${arg_OPTIONS})

  # With no libraries and no undefined symbols, a stray call to memcpy or libm fails to link.
  add_library(${target} SHARED $<TARGET_OBJECTS:${target}_objects>)
  set_target_properties(${target} PROPERTIES
                        PREFIX "" OUTPUT_NAME ${arg_NAME} LINKER_LANGUAGE CXX
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${arg_DIRECTORY})
  target_link_options(${target} PRIVATE -nostdlib "LINKER:-z,defs,-z,noexecstack,-z,relro,-z,now")
endfunction()
