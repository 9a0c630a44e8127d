# Writes OUT: a C++ source with every file of FILES (a ;-list) as a raw
# string, so that the walkthroughs travel inside the binary.
#   cmake -DOUT=file.cpp -DFILES="a.txt;b.txt" -P embed_texts.cmake
set(body "// Generated from src/content/walkthroughs at build time; do not edit.\n")
string(APPEND body "#include \"content/walkthroughs.h\"\n\nnamespace content {\n\n")
string(APPEND body "const std::vector<Walkthrough>& walkthroughs() {\n    static const std::vector<Walkthrough> all = {\n")
list(SORT FILES)
foreach(f ${FILES})
  get_filename_component(name ${f} NAME_WE)
  file(READ ${f} text)
  string(APPEND body "        {\"${name}\", R\"walkthrough(${text})walkthrough\"},\n")
endforeach()
string(APPEND body "    };\n    return all;\n}\n\n} // namespace content\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
