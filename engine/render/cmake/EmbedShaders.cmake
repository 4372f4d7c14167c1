# Writes every shaders/*.glsl body into one C++ source as raw string literals, so the library
# carries its shaders and the on-disk copies stay readable GLSL.
# Inputs: SHADER_DIR, OUT.
file(GLOB _files RELATIVE "${SHADER_DIR}" "${SHADER_DIR}/*.vert" "${SHADER_DIR}/*.frag")
list(SORT _files)
set(_out "// Generated from engine/render/shaders by EmbedShaders.cmake. Do not edit.\n")
string(APPEND _out "#include \"ShaderTable.h\"\n\nnamespace pl::detail {\n\n")
string(APPEND _out "const EmbeddedShader kEmbeddedShaders[] = {\n")
foreach(f ${_files})
  file(READ "${SHADER_DIR}/${f}" _body)
  string(APPEND _out "    {\"${f}\", R\"PLGLSL(${_body})PLGLSL\"},\n")
endforeach()
string(APPEND _out "};\n")
string(APPEND _out "const int kEmbeddedShaderCount = sizeof(kEmbeddedShaders) / sizeof(kEmbeddedShaders[0]);\n\n")
string(APPEND _out "}  // namespace pl::detail\n")
file(WRITE "${OUT}.tmp" "${_out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
