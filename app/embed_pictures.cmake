# Writes a C++ file that holds every GIF of a folder as a byte array and registers each as a
# resource of type "GIF" named after the file (Bild1.gif -> "Bild1").
# Arguments: -DPICTURES_DIR=... -DOUTPUT=...
file(GLOB pictures "${PICTURES_DIR}/*.gif")
list(SORT pictures)
set(arrays "")
set(registrations "")
set(index 0)
foreach(picture ${pictures})
  get_filename_component(name ${picture} NAME_WE)
  file(READ ${picture} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char kPicture${index}[] = {\n${bytes}};\n\n")
  string(APPEND registrations "    host::RegisterResource(\"${name}\", \"GIF\", kPicture${index}, sizeof kPicture${index});\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from app/pictures by app/embed_pictures.cmake. Do not edit.
#include \"app/picture_resources.h\"
#include \"host/core/resource_stream.h\"

namespace {

${arrays}} // namespace

namespace lumette {

void RegisterPictureResources() {
${registrations}}

} // namespace lumette
")
# Only touch the output when it changed, so that nothing rebuilds needlessly.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
