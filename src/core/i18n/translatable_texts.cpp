#include "core/i18n/translatable_texts.h"

#include "core/i18n/po_catalogue.h"
#include "zip/archive_error.h"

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
        {TextId::commandLineCopied, "unit1.rscommandlinecopied", "Command line copied",
         "Shown for a moment over the banner once the command line is on the clipboard."},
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
        {TextId::overlapReplaces, "unit2.rsoverlapreplaces", "“%s” replaces %d file of “%s”",
         "Below the load order. The first %s is the title of an addon loaded later, %d the\n"
         "number of files of an earlier addon that it replaces, the second %s that earlier\n"
         "addon's title.",
         "“%s” replaces %d files of “%s”"},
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
        {TextId::findTyped, "unit1.rsfindtyped", "Find: %s",
         "Shown for a moment in a corner of the addon tiles or of a list of the load-order\n"
         "dialog while the player types to find a title. %s is the text typed so far."},
        {TextId::findNoMatch, "unit1.rsfindnomatch", "Find: %s (no title contains it)",
         "Shown in the same place when no title holds the text typed so far. %s is that text."},
        {TextId::noAddonsFound, "unit1.rsnoaddonsfound",
         "No addons found. Put addon files (.vor) into the game folder or drop them here. The "
         "game folder is:\n%s",
         "Shown in the area of the addon tiles when the game folder holds no addon. %s is the\n"
         "game folder's full path, on a line of its own."},
        {TextId::addonDamaged, "unit1.rsaddondamaged",
         "%s cannot be added: the archive is damaged.",
         "%s is the full path of a file dropped on the launcher. A line of its own follows\n"
         "with what the archive reader found wrong."},
        {TextId::settingsUnreadable, "unit1.rssettingsunreadable",
         "%s: the settings file cannot be read (%s).",
         "The first %s is the full path of the settings file, the second the system's reason."},
        {TextId::settingsIsFolder, "unit1.rssettingsisfolder",
         "%s: this is a folder, not the settings file; rename or remove the folder.",
         "%s is the full path where the launcher keeps its settings file."},
        {TextId::settingsNotWritten, "unit1.rssettingsnotwritten",
         "%s: the settings file cannot be written (%s).",
         "The first %s is the full path of the settings file, the second the system's reason."},
        {TextId::settingsNotRestored, "unit1.rssettingsnotrestored",
         "%s: the settings file cannot be written (%s), and its old content could not be put "
         "back.",
         "The first %s is the full path of the settings file, the second the system's reason."},
        {TextId::settingsFolderNotCreated, "unit1.rssettingsfoldernotcreated",
         "%s: the settings folder cannot be created.", "%s is the folder's full path."},
        {TextId::settingsReadOnly, "unit1.rssettingsreadonly",
         "%s: the settings file is read-only.", "%s is the full path of the settings file."},
        {TextId::addonNameNotUtf8, "unit1.rsaddonnamenotutf8",
         "%s: the file name is not valid UTF-8; rename the file to use it.",
         "%s is the full path of an addon archive whose name the launcher cannot pass on."},
        {TextId::gameFolderUnreadable, "unit1.rsgamefolderunreadable",
         "%s: the game folder cannot be read (%s).",
         "The first %s is the folder's full path, the second the system's reason."},
        {TextId::addonInfoFault, "unit1.rsaddoninfofault", "%s (addoninfo.txt): %s.",
         "The first %s is the full path of an addon archive, the second what is wrong in its\n"
         "description file addoninfo.txt."},
        {TextId::previewImagesNotANumber, "unit1.rspreviewimagesnotanumber",
         "“%s” is not a valid number of preview images",
         "%s is the value an addon's description gives as its number of preview images. It\n"
         "ends the message that names the addon, so it has no full stop."},
        {TextId::addonUnreadable, "unit1.rsaddonunreadable", "%s cannot be read (%s).",
         "The first %s is the full path of an addon archive, the second the reason."},
        {TextId::gameNotStarted, "unit1.rsgamenotstarted", "%s: the game could not be started: %s.",
         "The first %s is the full path of the game's program, the second the reason."},
        {TextId::engineNameEmpty, "unit1.rsenginenameempty",
         "The game could not be started: the engine's name is empty.",
         "The launcher's program file holds the engine's name, which someone left empty."},
        {TextId::scriptUnreadable, "unit1.rsscriptunreadable",
         "the script cannot be read (%s); let your user read it, or remove it",
         "Follows \"...: the game could not be started: \"; %s is the system's reason. The\n"
         "script is the file vor.cmd of the game folder."},
        {TextId::startingProcessEnded, "unit1.rsstartingprocessended",
         "the process that starts it ended unexpectedly",
         "Follows \"...: the game could not be started: \"."},
        {TextId::noTitleGiven, "unit1.rsnotitlegiven", "missing title",
         "Shown in place of an addon's title when its description gives none."},
        {TextId::noCreditsGiven, "unit1.rsnocreditsgiven", "missing credits",
         "Shown in an addon's credits line, \" by %s \", when its description names no one."},
        {TextId::noDescriptionGiven, "unit1.rsnodescriptiongiven", "missing description",
         "Shown under \"Description:\" when an addon's description file gives none."},
        {TextId::noRequirementsGiven, "unit1.rsnorequirementsgiven", "missing requirements",
         "Shown under \"Requirements:\" when an addon's description file names none: a plain\n"
         "absence, not a warning."},
        {TextId::addonSetsSectionUnreadable, "unit1.rsaddonsetssectionunreadable",
         "%s: the addon sets in its section [%s] cannot be read: %s.",
         "The first %s is the full path of the settings file, the second the name of its\n"
         "section, AddonSets, the third what is wrong there."},
        {TextId::setValueBadEscape, "unit1.rssetvaluebadescape",
         "the value of \"%s\" holds a backslash that starts neither \\\\ nor \\u with four "
         "hexadecimal digits",
         "Ends a message about the settings file; %s is a key of its addon sets, such as\n"
         "Name2. Keep \\\\ and \\u as they are."},
        {TextId::setLacksName, "unit1.rssetlacksname", "set %d lacks its \"Name%d\"",
         "Ends a message about the settings file: both %d are the number of an addon set.\n"
         "Name followed by the number is a key of the file: keep it as it is."},
        {TextId::setLacksAddons, "unit1.rssetlacksaddons", "set %d lacks its \"Addons%d\"",
         "Ends a message about the settings file: both %d are the number of an addon set.\n"
         "Addons followed by the number is a key of the file: keep it as it is."},
        {TextId::setNameBlank, "unit1.rssetnameblank", "the name of set %d is empty or blank",
         "Ends a message about the settings file; %d is the number of an addon set."},
        {TextId::setNameLineBreak, "unit1.rssetnamelinebreak",
         "the name of set %d holds a line break",
         "Ends a message about the settings file; %d is the number of an addon set."},
        {TextId::setNameNotText, "unit1.rssetnamenottext",
         "the name of set %d is not valid text: it holds a byte that is no UTF-8 or half of a "
         "surrogate pair",
         "Ends a message about the settings file; %d is the number of an addon set."},
        {TextId::setNameTooLong, "unit1.rssetnametoolong",
         "the name of set %d is longer than %d characters",
         "Ends a message about the settings file; the first %d is the number of an addon set,\n"
         "the second the most characters a name may have."},
        {TextId::setNamesNoAddon, "unit1.rssetnamesnoaddon", "set %d names no addon",
         "Ends a message about the settings file; %d is the number of an addon set."},
        {TextId::setSectionTwice, "unit1.rssetsectiontwice", "the section is there twice",
         "Ends a message about the section of the settings file that holds the addon sets."},
        {TextId::setLineUnknown, "unit1.rssetlineunknown", "\"%s\" is not a line of an addon set",
         "Ends a message about the settings file; %s is a key or a line of its addon sets."},
        {TextId::setLineTwice, "unit1.rssetlinetwice", "\"%s\" is there twice",
         "Ends a message about the settings file; %s is a key of its addon sets."},
        {TextId::setNameTwice, "unit1.rssetnametwice", "two sets are named \"%s\"",
         "Ends a message about the settings file; %s is the name of an addon set."},
        {TextId::commandInterpreterRefused, "unit1.rscommandinterpreterrefused",
         "%s: the game was not started: the command interpreter would run part of \"%s\" as a "
         "command (it reads & | < > ^, the percent sign and line breaks that way); rename the "
         "addon it comes from.",
         "Windows only. The first %s is the full path of the program, a .bat or .cmd file, the\n"
         "second a word of its command line, such as an addon's file name. Keep & | < > ^ as\n"
         "they are."},
        {TextId::commandInterpreterRefusedScript, "unit1.rscommandinterpreterrefusedscript",
         "%s: the game was not started: the command interpreter would run part of \"%s\" as a "
         "command (it reads & | < > ^, the percent sign and line breaks that way); rename the "
         "addon it comes from, or remove vor.cmd.",
         "Windows only, when the game folder's command script vor.cmd would start the game.\n"
         "The first %s is its full path, the second a word of its command line. Keep\n"
         "& | < > ^ and vor.cmd as they are."},
        {TextId::archiveFault, "unit1.rsarchivefault", "%s: %s.",
         "The first %s is the full path of an archive (an addon or the game's data), the\n"
         "second what is wrong with it, one of the texts that follow."},
        {TextId::archiveMemberFault, "unit1.rsarchivememberfault", "%s: member \"%s\": %s.",
         "The first %s is the full path of an archive, the second the name of a file in it,\n"
         "the third what is wrong with that file."},
        {TextId::archiveNoName, "unit1.rsarchivenoname", archiveProblem::noName},
        {TextId::archiveNotZip, "unit1.rsarchivenotzip", archiveProblem::notZip,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveFolder, "unit1.rsarchivefolder", archiveProblem::folder,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveNotRegular, "unit1.rsarchivenotregular", archiveProblem::notRegular,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveMissing, "unit1.rsarchivemissing", archiveProblem::missing,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveCannotOpen, "unit1.rsarchivecannotopen", archiveProblem::cannotOpen,
         "Ends a message that names an archive; %s is the system's reason."},
        {TextId::archiveCannotRead, "unit1.rsarchivecannotread", archiveProblem::cannotRead,
         "Ends a message that names an archive; %s is the system's reason."},
        {TextId::archiveEndedEarly, "unit1.rsarchiveendedearly", archiveProblem::endedEarly,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveDirectoryDamaged, "unit1.rsarchivedirectorydamaged",
         archiveProblem::directoryDamaged,
         "Ends a message that names an archive that cannot be read."},
        {TextId::archiveDirectoryTooLarge, "unit1.rsarchivedirectorytoolarge",
         archiveProblem::directoryTooLarge,
         "Ends a message that names an archive; %d is a number of mebibytes (MiB)."},
        {TextId::archiveHeaderDamaged, "unit1.rsarchiveheaderdamaged",
         archiveProblem::headerDamaged,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveEncrypted, "unit1.rsarchiveencrypted", archiveProblem::encrypted,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveMethod, "unit1.rsarchivemethod", archiveProblem::method,
         "Ends a message that names a file in an archive; %d is the number of its compression\n"
         "method."},
        {TextId::archiveMemberTooLarge, "unit1.rsarchivemembertoolarge",
         archiveProblem::memberTooLarge,
         "Ends a message that names a file in an archive; %d is a number of mebibytes (MiB)."},
        {TextId::archiveBeyondEnd, "unit1.rsarchivebeyondend", archiveProblem::beyondEnd,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveStoredSizeDamaged, "unit1.rsarchivestoredsizedamaged",
         archiveProblem::storedSizeDamaged,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveCannotDecompress, "unit1.rsarchivecannotdecompress",
         archiveProblem::cannotDecompress,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveDataDamaged, "unit1.rsarchivedatadamaged", archiveProblem::dataDamaged,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::archiveContentDamaged, "unit1.rsarchivecontentdamaged",
         archiveProblem::contentDamaged,
         "Ends a message that names an archive and a member, the file in it, that\n"
         "cannot be read."},
        {TextId::noDisplay, "unit1.rsnodisplay",
         "The launcher needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it "
         "from a desktop session, or under xvfb-run.",
         "Written to the terminal on Linux when the launcher is started with no display.\n"
         "DISPLAY, WAYLAND_DISPLAY and xvfb-run are names; keep them as they are."},
        {TextId::unreachableDisplay, "unit1.rsunreachabledisplay",
         "The launcher cannot reach the display that DISPLAY or WAYLAND_DISPLAY names. Start it "
         "from a desktop session, or under xvfb-run.",
         "Written to the terminal on Linux when the display that is named cannot be opened.\n"
         "DISPLAY, WAYLAND_DISPLAY and xvfb-run are names; keep them as they are."},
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
    for (const TextDefinition& definition : textDefinitions()) {
        m_values[std::size_t(definition.id)] = QString::fromUtf8(definition.english);
        if (definition.englishPlural)
            m_plurals[std::size_t(definition.id)] =
                PluralTranslation{{QString::fromUtf8(definition.english),
                                   QString::fromUtf8(definition.englishPlural)},
                                  PluralRule::english()};
    }
}

void TranslatableTexts::applyCatalogue(const PoCatalogue& catalogue)
{
    for (const TextDefinition& definition : textDefinitions()) {
        const QString key = QString::fromUtf8(definition.key);
        const QString english = QString::fromUtf8(definition.english);
        if (definition.englishPlural) {
            if (auto translation = catalogue.translatePlural(key, english)) {
                m_values[std::size_t(definition.id)] = translation->forms.first();
                m_plurals[std::size_t(definition.id)] = std::move(*translation);
            }
        } else if (const auto translation = catalogue.translate(key, english)) {
            m_values[std::size_t(definition.id)] = *translation;
        }
    }
}

QString TranslatableTexts::counted(TextId id, qint64 count) const
{
    const std::optional<PluralTranslation>& plural = m_plurals[std::size_t(id)];
    if (!plural)
        return m_values[std::size_t(id)];
    // Plural rules are written for numbers that are not negative.
    const unsigned long n = count < 0 ? static_cast<unsigned long>(-count) : count;
    return plural->forms[plural->rule.formFor(n)];
}

namespace {

TranslatableTexts& processTexts()
{
    static TranslatableTexts texts;
    return texts;
}

} // namespace

const TranslatableTexts& launcherTexts()
{
    return processTexts();
}

void setLauncherTexts(const TranslatableTexts& texts)
{
    processTexts() = texts;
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
