# Compile settings shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
# Compilers' options only: the Windows resource compiler takes none of them.
target_compile_options(project_options INTERFACE
                       "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic>"
                       "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<BOOL:${VORTHANE_WERROR}>>:-Werror>")

# Qt's strict rules for the launcher's own sources: every conversion between
# bytes and text names its encoding, and every connection to a function names
# the object whose life bounds it. Tests, tools and benchmarks go without.
# QT_NO_CONTEXTLESS_CONNECT takes effect from Qt 6.7 on.
add_library(strict_qt_options INTERFACE)
target_compile_definitions(strict_qt_options INTERFACE
                           QT_NO_CAST_FROM_ASCII
                           QT_NO_CAST_TO_ASCII
                           QT_NO_CAST_FROM_BYTEARRAY
                           QT_NO_CONTEXTLESS_CONNECT
                           QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
