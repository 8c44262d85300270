#include "core/i18n/translatable_texts.h"

#include "core/i18n/po_catalogue.h"

const std::array<TextDefinition, textCount>& textDefinitions()
{
    static const std::array<TextDefinition, textCount> definitions{{
        {TextId::useLastSettings, "unit1.rsuselastsettings", "Use last settings"},
        {TextId::resetToDefaultSettings, "unit1.rsresettodefaultsettings",
         "Reset to default settings"},
        {TextId::detailPreset, "unit1.rsdetailpreset", "Detail preset:"},
        {TextId::veryLowDetail, "unit1.rsverylowdetail", "Very low detail (fastest)"},
        {TextId::lowDetail, "unit1.rslowdetail", "Low detail (faster)"},
        {TextId::normalDetail, "unit1.rsnormaldetail", "Normal detail"},
        {TextId::highDetail, "unit1.rshighdetail", "High detail (prettier)"},
        {TextId::veryHighDetail, "unit1.rsveryhighdetail", "Very high detail (beautiful)"},
        {TextId::displacementTextures, "unit1.rsdisplacementtextures", "Displacement textures:"},
        {TextId::displacementTexturesDisable, "unit1.rsdisplacementtexturesdisable",
         "Disable (faster)"},
        {TextId::displacementTexturesEnable, "unit1.rsdisplacementtexturesenable",
         "Enable (beautiful)"},
        {TextId::language, "unit1.rslanguage", "Game language:"},
        {TextId::developerCommentary, "unit1.rsdevelopercommentary", "Developer commentary"},
        {TextId::launchWithAddon, "unit1.rslaunchwithaddon", "Launch with:"},
        {TextId::play, "unit1.rsplay", "Play"},
        {TextId::exit, "unit1.rsexit", "Exit"},
        {TextId::addonScan, "unit1.rsaddonscan", "Scan for addons"},
        {TextId::addonHide, "unit1.rsaddonhide", "Hide addons"},
        {TextId::addonMultiselect, "unit1.rsaddonmultiselect", "Select multiple addons"},
        {TextId::noAddonSelected, "unit1.rsnoaddonselected", "No addon selected."},
        {TextId::andMore, "unit1.rsandmore", ", and %d more",
         "Follows the last of a few titles in double quotes or file names. One form serves\n"
         "every number from 1 up, and the text begins with the separator your language writes\n"
         "before its \"and\"."},
        {TextId::addonPreview, "unit1.rsaddonpreview", "Addon preview"},
        {TextId::addonPreviewAlt, "unit1.rsaddonpreview_alt",
         "Addon preview (use arrow keys to see other images)"},
        {TextId::description, "unit1.rsdescription", "Description:"},
        {TextId::requirements, "unit1.rsrequirements", "Requirements:"},
        {TextId::creditsAuthor, "unit1.rscreditsauthor", " by %s "},
        {TextId::doubleClick, "unit1.rsdoubleclick", "double click"},
        {TextId::multiselect, "unit2.rsmultiselect", "select multiple addons"},
        {TextId::availableAddons, "unit2.rsavailableaddons", "Available addons:"},
        {TextId::loadOrder, "unit2.rsloadorder", "Load order:"},
        {TextId::apply, "unit2.rsapply", "Apply"},
        {TextId::cancel, "unit2.rscancel", "Cancel"},
        {TextId::copyCommandLine, "unit1.rscopycommandline", "Copy command line"},
        {TextId::notAnAddon, "unit1.rsnotanaddon",
         "%s is not an addon: only ZIP archives named *.vor can be added."},
        {TextId::replaceAddon, "unit1.rsreplaceaddon",
         "The game folder already holds %s. Replace it?"},
        {TextId::replaceAddonLink, "unit1.rsreplaceaddonlink",
         "The game folder already holds %s as a link to another file. Replace the link with "
         "the addon? The file it points to stays as it is."},
        {TextId::addonNameUnusable, "unit1.rsaddonnameunusable",
         "%s cannot be added: its name holds a colon or a line break, or begins with a blank "
         "or a control character. Rename the file and drop it again."},
        {TextId::copyingAddon, "unit1.rscopyingaddon", "Copying %s into the game folder..."},
        {TextId::addonNotCopied, "unit1.rsaddonnotcopied",
         "%s could not be copied into the game folder."},
        {TextId::errorContinue, "unit1.rserrorcontinue", "Continue",
         "A button of the dialog that shows an error: the player goes on using the launcher."},
        {TextId::errorEndProgram, "unit1.rserrorendprogram", "End program",
         "A button of the dialog that shows an error: the launcher closes at once."},
        {TextId::commandLineNotCopied, "unit1.rscommandlinenotcopied",
         "The command line was not copied: pasted into the Windows command prompt, %s would not "
         "reach the game unchanged. The prompt replaces text between percent signs and cannot "
         "take line breaks or tabs, and a command script runs & | < > ^ as commands.",
         "%s is one word of the command line as it stands there, such as an addon's file name.\n"
         "The Windows command prompt is the program cmd.exe; a command script is a .bat or .cmd\n"
         "file. Keep & | < > ^ as they are."},
        {TextId::overlapReplaces, "unit2.rsoverlapreplaces", "“%s” replaces files of “%s”: %d",
         "Below the load order. The first %s is the title of an addon loaded later, the second\n"
         "that of an earlier addon whose files it replaces; %d counts those files. One form\n"
         "serves every number from 1 up, so the number stands alone after the colon."},
        {TextId::overlapUnreadable, "unit2.rsoverlapunreadable", "“%s” could not be read",
         "Below the load order: %s is the title of an addon whose archive could not be read."},
        {TextId::overlapMore, "unit2.rsoverlapmore", " … and %d more",
         "Follows the first of several findings below the load order; %d counts the others.\n"
         "In the tooltip it also ends a list of files or findings cut short. One form serves\n"
         "every number from 1 up."},
        {TextId::addButton, "unit2.rsaddbutton", "Add",
         "The name a screen reader says for the arrow button that puts the selected available\n"
         "addon into the load order, and its tooltip."},
        {TextId::removeButton, "unit2.rsremovebutton", "Remove",
         "The arrow button that takes the selected addon out of the load order."},
        {TextId::moveUpButton, "unit2.rsmoveupbutton", "Move up",
         "The arrow button that loads the selected addon one place earlier."},
        {TextId::moveDownButton, "unit2.rsmovedownbutton", "Move down",
         "The arrow button that loads the selected addon one place later."},
        {TextId::endOfLoadOrder, "unit2.rsendofloadorder", "End of the load order",
         "What a screen reader says for the blank last line of the load order, where an addon\n"
         "added from the other list goes."},
        {TextId::readingAddons, "unit1.rsreadingaddons", "Reading addons",
         "The name a screen reader says for the progress bar shown while the addon tiles are\n"
         "built."},
        {TextId::previewPicture, "unit1.rspreviewpicture", "Preview %d of %d",
         "The name a screen reader says for the picture of the preview window: the first %d is\n"
         "the picture's number, the second how many there are."},
        {TextId::unreadSettingsKept, "unit1.rsunreadsettingskept",
         "The window shows the default choices. \"Play\" will store only the choices you change "
         "and keep the file's other values; it starts the game only once the file can be read.",
         "Follows, on a line of its own, the message that the settings file cannot be read when\n"
         "the launcher starts. \"Play\" is the button of that name."},
        {TextId::addonSetLabel, "unit1.rsaddonsetlabel", "Addon set:",
         "The label before the drop-down list of the addon sets the player saved: load orders\n"
         "kept under a name of the player's choice."},
        {TextId::addonSet, "unit1.rsaddonset", "Addon set",
         "The name a screen reader says for the drop-down list of the saved addon sets."},
        {TextId::noAddonSet, "unit1.rsnoaddonset", "No set chosen",
         "Shown greyed in the drop-down list of addon sets while none of them is chosen."},
        {TextId::saveAddonSet, "unit1.rssaveaddonset", "Save as set…",
         "A button: asks for a name and keeps the chosen addons under it."},
        {TextId::renameAddonSet, "unit1.rsrenameaddonset", "Rename set…",
         "A button: asks for a new name for the addon set chosen in the list."},
        {TextId::deleteAddonSet, "unit1.rsdeleteaddonset", "Delete set",
         "A button: removes the addon set chosen in the list, after a question."},
        {TextId::addonSetName, "unit1.rsaddonsetname", "Name of the addon set:",
         "Above the field where the player types the name of an addon set."},
        {TextId::replaceAddonSet, "unit1.rsreplaceaddonset",
         "There is already an addon set named “%s”. Replace it?",
         "%s is the name the player typed."},
        {TextId::deleteAddonSetQuestion, "unit1.rsdeleteaddonsetquestion",
         "Delete the addon set “%s”? Its addons stay in the game folder.", "%s is the set's name."},
        {TextId::addonSetGone, "unit1.rsaddonsetgone",
         "The addon set “%s” no longer exists: it was deleted or renamed meanwhile, perhaps by "
         "another launcher.",
         "%s is the name of the set the player wanted to rename. Another launcher running at\n"
         "the same time, or an edit of the settings file, removed it."},
        {TextId::addonSetAddonsMissing, "unit1.rsaddonsetaddonsmissing",
         "The addon set “%s” names addons that are missing from the game folder or "
         "cannot be read; they are left out: %s",
         "The first %s is the set's name, the second the file names of the first few addons\n"
         "left out, separated by commas, and how many more there are. The set itself stays as\n"
         "it was saved."},
        {TextId::unknownAddonSet, "unit1.rsunknownaddonset",
         "There is no addon set named “%s”. The launcher starts with the addons it "
         "stored last.",
         "%s is the name given to the launcher's option -launcher_set, for example in a desktop\n"
         "shortcut."},
        {TextId::addonSetsUnreadable, "unit1.rsaddonsetsunreadable",
         "Addon sets can be saved, renamed and deleted again once that section is repaired or "
         "removed.",
         "Follows, on a line of its own, the message naming the section of the settings file\n"
         "that holds the addon sets and what is wrong with it."},
        {TextId::addonSetNotChosen, "unit1.rsaddonsetnotchosen",
         "The addon set “%s” was not chosen.",
         "Follows, on a line of its own, a message saying why the settings file or its addon\n"
         "sets cannot be read. %s is the name given to the launcher's option -launcher_set."},
        {TextId::addonSetNameTooLong, "unit1.rsaddonsetnametoolong",
         "A name can be at most %d characters long.",
         "Shown under the field for the name of an addon set while the typed name is longer;\n"
         "OK stays disabled. %d is the number of characters."},
        {TextId::hintSelect, "unit1.rshintselect", "Select",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will select the focused addon tile."},
        {TextId::hintToggle, "unit1.rshinttoggle", "Tick or untick",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will tick or untick the focused check box."},
        {TextId::hintOpenList, "unit1.rshintopenlist", "Open the list",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will open the focused drop-down list."},
        {TextId::hintChoose, "unit1.rshintchoose", "Choose",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will take the highlighted entry of an open list."},
        {TextId::hintClose, "unit1.rshintclose", "Close",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will close an open list, the preview or a message."},
        {TextId::hintPreview, "unit1.rshintpreview", "Preview",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will open the focused addon's preview pictures."},
        {TextId::hintOtherList, "unit1.rshintotherlist", "Other list",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will move to the load-order dialog's other list."},
        {TextId::hintPreviousPicture, "unit1.rshintpreviouspicture", "Previous picture",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will show the preview's previous picture."},
        {TextId::hintNextPicture, "unit1.rshintnextpicture", "Next picture",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will show the preview's next picture."},
        {TextId::hintMoveEntry, "unit1.rshintmoveentry", "Move",
         "In the row of game controller hints, beside a button's letter or symbol: the button\n"
         "will move the load order's entry one place, held together with up or down."},
    }};
    return definitions;
}

TranslatableTexts::TranslatableTexts()
{
    for (const TextDefinition& definition : textDefinitions())
        m_values[std::size_t(definition.id)] = QString::fromUtf8(definition.english);
}

void TranslatableTexts::applyCatalogue(const PoCatalogue& catalogue)
{
    for (const TextDefinition& definition : textDefinitions()) {
        const auto translation = catalogue.translate(QString::fromUtf8(definition.key),
                                                     QString::fromUtf8(definition.english));
        if (translation)
            m_values[std::size_t(definition.id)] = *translation;
    }
}

QString catalogueFileName(const QString& launcherLanguage)
{
    // Without a code the name would still be complete ("Launcher..po") and
    // could find a file; no language means no catalogue.
    if (launcherLanguage.isEmpty())
        return {};
    return QStringLiteral("language/Vorthane - Launcher.") + launcherLanguage +
           QStringLiteral(".po");
}
