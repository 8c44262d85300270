# Qt's own translations of its standard wordings, for the launcher's seven
# languages, laid out in ${CMAKE_BINARY_DIR}/language as the game folder holds
# them: qtbase_<code>.qm under the catalogues' language codes. They come from
# Debian's qt6-translations-l10n and are the same files for every platform.
set(VORTHANE_QT_TRANSLATIONS_SOURCE /usr/share/qt6/translations CACHE PATH
    "Folder of Qt's qtbase_*.qm translations (package qt6-translations-l10n)")
# Launcher language code, then Qt's name for it: the catalogue "pt" is
# Brazilian Portuguese, which Qt names pt_BR.
set(toolkit_translations de de fr fr es es it it pl pl pt pt_BR ru ru)
set(TOOLKIT_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/language)
set(TOOLKIT_TRANSLATION_FILES "")
while(toolkit_translations)
    list(POP_FRONT toolkit_translations launcher_code qt_code)
    set(source "${VORTHANE_QT_TRANSLATIONS_SOURCE}/qtbase_${qt_code}.qm")
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "${source} is missing: install qt6-translations-l10n (scripts/setup.sh)")
    endif()
    set(staged "${TOOLKIT_TRANSLATIONS_DIR}/qtbase_${launcher_code}.qm")
    configure_file("${source}" "${staged}" COPYONLY)
    list(APPEND TOOLKIT_TRANSLATION_FILES "${staged}")
endwhile()
