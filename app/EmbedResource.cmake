# Writes a C++ source that holds a text file as a string, so the form
# resource travels inside the program. Run at build time:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DHEADER=<include> -DFUNCTION=<name> -P EmbedResource.cmake
set(delimiter "tarvex_resource")
file(READ "${INPUT}" text)
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string delimiter ${delimiter}")
endif()
set(source "// Generated from ${INPUT}; edit that file instead.\n")
string(APPEND source "#include \"${HEADER}\"\n\nnamespace Tarvex {\n\n")
string(APPEND source "std::string_view ${FUNCTION}()\n{\n")
string(APPEND source "    static constexpr char text[] = R\"${delimiter}(${text})${delimiter}\";\n")
string(APPEND source "    return { text, sizeof text - 1 };\n}\n\n} // namespace Tarvex\n")
file(WRITE "${OUTPUT}" "${source}")
