# Run at install time: writes the desktop entry and its icon into the game
# folder. Installed into a known folder, the entry names the launcher and the
# icon by their full paths, so that it also works when copied into a menu
# folder; a relocatable bundle keeps the template, whose command finds the
# launcher beside the entry and whose icon is a name.
# Expects ENTRY_TEMPLATE, ICON_FILE and RELOCATABLE.
set(folder "${CMAKE_INSTALL_PREFIX}")
set(target "$ENV{DESTDIR}${folder}")
file(READ "${ENTRY_TEMPLATE}" entry)

if(NOT RELOCATABLE)
    if(folder MATCHES "[\r\n]")
        message(FATAL_ERROR "A desktop entry cannot name a folder with a line break: ${folder}")
    endif()
    # Quoted as an argument of Exec (\ " ` $ escaped, % doubled), then as a
    # string value (every backslash doubled).
    set(program "${folder}/vorthane-launcher")
    string(REPLACE "\\" "\\\\\\\\" program "${program}")
    string(REPLACE "\"" "\\\\\"" program "${program}")
    string(REPLACE "`" "\\\\`" program "${program}")
    string(REPLACE "$" "\\\\$" program "${program}")
    string(REPLACE "%" "%%" program "${program}")
    set(icon "${folder}/vorthane-launcher.png")
    string(REPLACE "\\" "\\\\" icon "${icon}")
    # Literal replacements: a regular expression's replacement would read the
    # backslashes of the path.
    foreach(line_start "Exec=" "Icon=" "# The entry lies" "# An installation" "# The icon lies")
        string(REGEX MATCH "\n${line_start}[^\n]*" line "${entry}")
        set(replacement "")
        if(line_start STREQUAL "Exec=")
            set(replacement "\nExec=\"${program}\"")
        elseif(line_start STREQUAL "Icon=")
            set(replacement "\nIcon=${icon}")
        endif()
        string(REPLACE "${line}" "${replacement}" entry "${entry}")
    endforeach()
endif()

message(STATUS "Installing: ${target}/vorthane-launcher.desktop")
file(WRITE "${target}/vorthane-launcher.desktop" "${entry}")
# File managers start an entry of a game folder only when it is executable.
file(CHMOD "${target}/vorthane-launcher.desktop"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
message(STATUS "Installing: ${target}/vorthane-launcher.png")
file(COPY_FILE "${ICON_FILE}" "${target}/vorthane-launcher.png")
