#pragma once

#include "core/i18n/po_catalogue.h"

#include <QString>

#include <array>
#include <optional>

// The launcher's translatable wordings, in declaration order.
enum class TextId {
    useLastSettings,
    resetToDefaultSettings,
    detailPreset,
    veryLowDetail,
    lowDetail,
    normalDetail,
    highDetail,
    veryHighDetail,
    displacementTextures,
    displacementTexturesDisable,
    displacementTexturesEnable,
    language,
    developerCommentary,
    launchWithAddon,
    play,
    exit,
    addonScan,
    addonHide,
    addonMultiselect,
    noAddonSelected,
    andMore,
    addonPreview,
    addonPreviewAlt,
    description,
    requirements,
    creditsAuthor,
    doubleClick,
    multiselect,
    availableAddons,
    loadOrder,
    apply,
    cancel,
    copyCommandLine,
    commandLineCopied,
    notAnAddon,
    replaceAddon,
    replaceAddonLink,
    addonNameUnusable,
    copyingAddon,
    addonNotCopied,
    errorContinue,
    errorEndProgram,
    commandLineNotCopied,
    overlapReplaces,
    overlapUnreadable,
    overlapMore,
    addButton,
    removeButton,
    moveUpButton,
    moveDownButton,
    endOfLoadOrder,
    readingAddons,
    previewPicture,
    unreadSettingsKept,
    addonSetLabel,
    addonSet,
    noAddonSet,
    saveAddonSet,
    renameAddonSet,
    deleteAddonSet,
    addonSetName,
    replaceAddonSet,
    deleteAddonSetQuestion,
    addonSetGone,
    addonSetAddonsMissing,
    unknownAddonSet,
    addonSetsUnreadable,
    addonSetNotChosen,
    addonSetNameTooLong,
    findTyped,
    findNoMatch,
    noAddonsFound,
    addonDamaged,
    settingsUnreadable,
    settingsIsFolder,
    settingsNotWritten,
    settingsNotRestored,
    settingsFolderNotCreated,
    settingsReadOnly,
    addonNameNotUtf8,
    gameFolderUnreadable,
    addonInfoFault,
    previewImagesNotANumber,
    addonUnreadable,
    gameNotStarted,
    engineNameEmpty,
    scriptUnreadable,
    startingProcessEnded,
    noTitleGiven,
    noCreditsGiven,
    noDescriptionGiven,
    noRequirementsGiven,
    addonSetsSectionUnreadable,
    setValueBadEscape,
    setLacksName,
    setLacksAddons,
    setNameBlank,
    setNameLineBreak,
    setNameNotText,
    setNameTooLong,
    setNamesNoAddon,
    setSectionTwice,
    setLineUnknown,
    setLineTwice,
    setNameTwice,
    commandInterpreterRefused,
    commandInterpreterRefusedScript,
    archiveFault,
    archiveMemberFault,
    archiveNoName,
    archiveNotZip,
    archiveFolder,
    archiveNotRegular,
    archiveMissing,
    archiveCannotOpen,
    archiveCannotRead,
    archiveEndedEarly,
    archiveDirectoryDamaged,
    archiveDirectoryTooLarge,
    archiveHeaderDamaged,
    archiveEncrypted,
    archiveMethod,
    archiveMemberTooLarge,
    archiveBeyondEnd,
    archiveStoredSizeDamaged,
    archiveCannotDecompress,
    archiveDataDamaged,
    archiveContentDamaged,
    noDisplay,
    unreachableDisplay,
    hintSelect,
    hintToggle,
    hintOpenList,
    hintChoose,
    hintClose,
    hintPreview,
    hintOtherList,
    hintPreviousPicture,
    hintNextPicture,
    hintMoveEntry,
    count // not a text: the number of texts, whatever the last one is
};

inline constexpr std::size_t textCount = std::size_t(TextId::count);

struct TextDefinition {
    TextId id;
    const char* key;     // identifier looked up in a catalogue
    const char* english; // the default, UTF-8
    // What a translator must know beyond the English text, or null.
    const char* translatorNote = nullptr;
    // The English form for a count other than 1, for a text that counts; null
    // for the others.
    const char* englishPlural = nullptr;
};

// The registry: one definition per TextId, in TextId order.
const std::array<TextDefinition, textCount>& textDefinitions();

// The process's current value of every text: English until a catalogue replaces
// them, once, before any window exists.
class TranslatableTexts {
public:
    TranslatableTexts();

    void applyCatalogue(const PoCatalogue& catalogue);
    QString operator[](TextId id) const { return m_values[std::size_t(id)]; }
    // The form of a text that counts for `count`, its placeholders still in it.
    QString counted(TextId id, qint64 count) const;

private:
    std::array<QString, textCount> m_values;
    // The forms of each text that counts, by the rule of their language.
    std::array<std::optional<PluralTranslation>, textCount> m_plurals;
};

// The process's texts: English until start-up applies its catalogue, once,
// before any window or thread exists; only read after that. The messages of
// the core and the dialogs without a window of their own take them from here.
const TranslatableTexts& launcherTexts();
void setLauncherTexts(const TranslatableTexts& texts);

// "language/Vorthane - Launcher.<code>.po", relative to the launcher's folder;
// empty for an empty code, which loads no catalogue.
QString catalogueFileName(const QString& launcherLanguage);
