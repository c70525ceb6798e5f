/*
 * Describes the title sorter to the shared program code: its texts, its parameter fields with
 * their screen places and defaults, and the two functions that do its own work. main passes the
 * finished profile to RunProgram. Field numbers count from 1 in the order of p.fields, and
 * sorter_field, PageOf and the exclusive pair below rely on that order, so moving an entry means
 * changing them all.
 */
#include "tndr_profile.h"

#include "file_names.h"
#include "tndr_field_help.h"
#include "tndr_options.h"
#include "tndr_process.h"

ProgramProfile TndrProfile() {
  ProgramProfile p;
  p.displayName = "Tandril";
  p.shortName = "TNDR";
  p.settingsFile = "TNDR.PRM";
  p.titleLine1 = "      Tandril will sort one or more MM databases and filter";
  p.titleLine2 = "      titles based on the operators selected criteria.";
  p.bannerColumn = 11;
  p.headerBefore = "           TNDR ";
  p.headerAfter = " - Tandril for Meal-Master (tm) 8.0x";
  p.outputLabel = "Output from Tandril:";
  p.outputColumn = 32;
  // The same constant that the help page of field 1 uses, so both name one file. The hint below
  // and the usage texts spell the name out and must be changed by hand.
  p.outputTestFile = kTitlesListFileName;
  p.outputHint = "   [TITLES.TXT in current directory]";
  p.headingExample = " (eg. C:\\MM\\)";
  // This notice and the next promise what RewriteIndex does with the old index, so they must
  // change if its backup does.
  p.noticeBar = " Keep a copy of your databases: every rewritten index is also kept as INDEX.BAK ";
  p.titleNotice = "      Every index that is rewritten is also kept as INDEX.BAK in its folder.";
  p.pathHelpLines = {"Before Tandril can begin sorting recipes you need to specify what your",
                     "recipe database(s) and Tandril output paths are. Do not include a file",
                     "name as Tandril already knows them. An example of some valid path names:"};
  // The value column is the one just after the opening bracket of the label. In the first field
  // the label starts at column 8 and has 50 characters up to and including the bracket, which
  // gives 58; in the last, 11 and 40 give 51. Rewording a label therefore means counting again.
  // The filter's default is 15 blanks, the width between its brackets.
  p.fields = {
      {.name = "KeepTitlesList",
       .row = 9,
       .valueColumn = 58,
       .labelColumn = 8,
       .label = {{"Generate and keep a "}, {"sorted list", true}, {" of recipes ?   : < >"}},
       .defaultValue = "N"},
      {.name = "SortDatabases",
       .row = 10,
       .valueColumn = 58,
       .labelColumn = 8,
       .label = {{"Sort", true}, {" your recipe database(s) ?                 : < >"}},
       .defaultValue = "Y"},
      {.name = "AmpersandToAnd",
       .row = 12,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Change "},
                 {"&", true},
                 {" to "},
                 {"and", true},
                 {" ?                                  : < >"}},
       .defaultValue = "N"},
      {.name = "AndToAmpersand",
       .row = 13,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Change "},
                 {"and", true},
                 {" to "},
                 {"&", true},
                 {" ?                                  : < >"}},
       .defaultValue = "N"},
      {.name = "TildeToComma",
       .row = 14,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Change "},
                 {"~", true},
                 {" to "},
                 {",", true},
                 {" ?                                    : < >"}},
       .defaultValue = "N"},
      {.name = "RemoveDuplicateSpaces",
       .row = 16,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Remove duplicate "}, {"spaces", true}, {" ?                          : < >"}},
       .defaultValue = "N"},
      {.name = "FilterCharacters",
       .row = 18,
       .valueColumn = 51,
       .labelColumn = 11,
       .label = {{"Filter", true}, {" out the following characters  : <               >"}},
       .defaultValue = std::string(15, ' '),
       .isText = true},
  };
  p.parameterKeyLineLead = "  ";
  // The section that TndrProcess enters while it writes the titles list.
  p.sharedSection = section::kTitlesList;
  // Fields 3 and 4 are opposite changes, '&' to 'and' and 'and' to '&', so a title could not
  // sensibly have both.
  p.exclusiveFieldA = 3;
  p.exclusiveFieldB = 4;
  // The option under which TndrProcess calls RewriteIndex; the titles list alone leaves the
  // indexes as they are.
  p.rewriteField = sorter_field::kSortDatabases;
  p.makesWorkFiles = true;
  p.usageAbout = {"Tandril cleans up the recipe titles of Meal-Master (tm) 8.0x databases and",
                  "re-orders each index by title; it can also write a sorted list of all titles",
                  "(TITLES.TXT)."};
  // Typed out in two columns, the second starting after 18 characters. The names here repeat the
  // settings file above and the work files of the sort, and need to stay in step with them.
  p.usageFiles = {"current folder    TNDR.PRM (settings), colors.mmf (colours, optional),",
                  "                  TMP001.TXT and TMP001.SRT (work files, removed at the end)",
                  "output folder     TITLES.TXT (sorted titles list)",
                  "database folders  INDEX.MME rewritten, the old one kept as INDEX.BAK"};
  // TndrProcess runs the whole job from the options in the program's state; TndrFieldHelp takes a
  // field number from 1 to 7, counted as in p.fields.
  p.process = TndrProcess;
  p.fieldHelp = TndrFieldHelp;
  return p;
}
