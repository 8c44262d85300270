# Compile settings shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
# Compilers' options only: the Windows resource compiler takes none of them.
target_compile_options(project_options INTERFACE
                       "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic>"
                       "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<BOOL:${VORTHANE_WERROR}>>:-Werror>")
