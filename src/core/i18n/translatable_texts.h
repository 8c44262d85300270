#pragma once

#include <QString>

#include <array>

class PoCatalogue;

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

private:
    std::array<QString, textCount> m_values;
};

// "language/Vorthane - Launcher.<code>.po", relative to the launcher's folder;
// empty for an empty code, which loads no catalogue.
QString catalogueFileName(const QString& launcherLanguage);
