/*
 * Fills in the one ProgramProfile that describes the zapper: its screen texts, its seven option
 * fields, its usage text and two hooks. The fields give the options their numbers, VsslFieldHelp
 * explains a field by that number, and VsslProcess does the work with the values held in the
 * program's state.
 */
#include "vssl_profile.h"

#include "file_names.h"
#include "vssl_field_help.h"
#include "vssl_options.h"
#include "vssl_process.h"

ProgramProfile VsslProfile() {
  ProgramProfile p;
  p.displayName = "Vossel";
  p.shortName = "VSSL";
  p.settingsFile = "VSSL.PRM";
  p.titleLine1 = "  Vossel will examine and store up to 2500 recipe categories, zapping those ";
  p.titleLine2 = "    not on a category database based on the operators selected criteria. ";
  p.bannerColumn = 13;
  p.headerBefore = "            VSSL ";
  p.headerAfter = " - Vossel for Meal-Master (tm) 8.0x";
  p.outputLabel = "Output from Vossel:";
  p.outputColumn = 27;
  // The same constant under which ZapRun opens its report in the output folder, so the two names
  // cannot drift apart.
  p.outputTestFile = kZapReportFileName;
  // The report names are spelled out here and again in usageFiles, so renaming a constant in
  // file_names.h means editing both texts.
  p.outputHint = "   [CAT.TXT/NOCAT.TXT in current directory]";
  p.headingExample = "(eg. C:\\MM\\)";
  p.noticeBar = " Keep a copy of your databases: every rewritten index is also kept as INDEX.BAK ";
  p.titleNotice = "      Every index that is rewritten is also kept as INDEX.BAK in its folder.";
  p.pathHelpLines = {"Before Vossel can look for categories you need to specify what your recipe",
                     "database(s) and Vossel output paths are. Do not include a file name",
                     "as Vossel already knows them. An example of some valid path names:"};
  // Position sets the field number: the first entry is field 1, kListNoCategory, and the order
  // must match zapper_field, kPrompts and PageLines. valueColumn must fall on the blank between
  // "<" and ">". In the first label 62 characters precede that blank, so with labelColumn 6 it
  // lies at 6 + 62 = 68. The five repair options are indented to column 17 and set off by the
  // empty row 12.
  p.fields = {
      {.name = "ListNoCategory",
       .row = 10,
       .valueColumn = 68,
       .labelColumn = 6,
       .label = {{"Generate and keep a "},
                 {"list", true},
                 {" of recipes with no categories ?   : < >"}},
       .defaultValue = "N"},
      {.name = "ZapCategories",
       .row = 11,
       .valueColumn = 68,
       .labelColumn = 6,
       .label = {{"Zap "},
                 {"categories", true},
                 {" in recipes ?                                : < >"}},
       .defaultValue = "Y"},
      {.name = "SearchReplace",
       .row = 13,
       .valueColumn = 73,
       .labelColumn = 17,
       .label = {{"Enable "}, {"search/replace", true}, {" feature ?                      : < >"}},
       .defaultValue = "Y"},
      {.name = "RemoveInvalid",
       .row = 14,
       .valueColumn = 73,
       .labelColumn = 17,
       .label = {{"Remove "}, {"invalid categories", true}, {" from recipes ?             : < >"}},
       .defaultValue = "N"},
      {.name = "ChangeSubset",
       .row = 15,
       .valueColumn = 73,
       .labelColumn = 17,
       .label = {{"Change "}, {"subset categories", true}, {" ?                           : < >"}},
       .defaultValue = "N"},
      {.name = "RemoveDuplicates",
       .row = 16,
       .valueColumn = 73,
       .labelColumn = 17,
       .label = {{"Remove "}, {"duplicate", true}, {" categories within a recipe ?        : < >"}},
       .defaultValue = "Y"},
      {.name = "AddNone",
       .row = 17,
       .valueColumn = 73,
       .labelColumn = 17,
       .label = {{"Add category "}, {"None", true}, {" to recipes with no categories ?    : < >"}},
       .defaultValue = "N"},
  };
  p.parameterKeyLineLead = " ";
  p.sharedSection = section::kNoCategoryList;
  // A field number counted from 1, not an index into p.fields. It names the option that makes
  // VsslProcess call ZapRun, the step that replaces the indexes.
  p.rewriteField = zapper_field::kZapCategories;
  p.usageAbout = {"Vossel repairs the five categories of every recipe in Meal-Master (tm) 8.0x",
                  "databases against each database's category table (CATFILE.MME) and a replace",
                  "list it learns from you (VSSL.REP), and reports every change (CAT.TXT)."};
  // Folder names are padded to 18 characters and continuation lines start with 18 blanks, which
  // keeps the file names in one column.
  p.usageFiles = {"current folder    VSSL.PRM (settings), VSSL.REP (replace list),",
                  "                  colors.mmf (colours, optional)",
                  "output folder     CAT.TXT (changed recipes),",
                  "                  NOCAT.TXT (recipes without categories)",
                  "database folders  CATFILE.MME read; INDEX.MME rewritten,",
                  "                  the old one kept as INDEX.BAK"};
  // Reads its options from program.state, so the defaultValue entries above play no part in it
  // directly.
  p.process = VsslProcess;
  // Does nothing for numbers outside 1 to 7, so an eighth field also needs its range check, prompt
  // and page extended.
  p.fieldHelp = VsslFieldHelp;
  return p;
}
