# Compile settings shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic
                       $<$<BOOL:${VORTHANE_WERROR}>:-Werror>)
