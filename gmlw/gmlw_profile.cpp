/*
 * Describes the duplicate finder to the shared program code: its names, screen texts, parameter
 * fields, usage text and two hooks. The function only fills in a structure and returns it; the
 * work starts when the shared code calls the hooks. The fields listed here, the numbers in
 * finder_field and the help pages all depend on the same order.
 */
#include "gmlw_profile.h"

#include "file_names.h"
#include "gmlw_field_help.h"
#include "gmlw_process.h"

ProgramProfile GmlwProfile() {
  ProgramProfile p;
  p.displayName = "Gemlow";
  p.shortName = "GMLW";
  p.settingsFile = "GMLW.PRM";
  p.titleLine1 = "      Gemlow will examine and compare several MM databases for Recipes";
  p.titleLine2 = "      appearing to be duplicates based on the operators selected criteria.";
  p.bannerColumn = 13;
  p.headerBefore = "             GMLW ";
  p.headerAfter = " - Gemlow for Meal-Master (tm) 8.0x";
  p.outputLabel = "Output from Gemlow:";
  p.outputColumn = 30;
  p.outputTestFile = kDuplicateReportFileName;
  // The report names are spelled out here and in the usage texts below, apart from the constants
  // in file_names.h, so renaming a report means changing these texts too.
  p.outputHint = "   [DUPES.TXT/TITLES.TXT in current directory]";
  p.headingExample = " (eg. C:\\MM\\)";
  // This line and titleNotice promise that the databases are only read; the shared lock chosen
  // below relies on the same fact.
  p.noticeBar = " Gemlow only reads your databases: it never changes an index or a recipe";
  p.titleNotice = "      Gemlow only reads your databases; its reports go to the output folder.";
  p.pathHelpLines = {"Before Gemlow can look for duplicate recipes you need to specify what your",
                     "recipe database(s) and Gemlow output paths are. Do not include a file name",
                     "as Gemlow already knows them. An example of some valid path names:"};
  // The position in this list is the field's number, from 1, by which ReadGmlwOptions and
  // GmlwFieldHelp pick it, so a new or moved field must be changed there too. The value column
  // must fall on the blank between the brackets: the first label starts in column 8 and is 20 + 11
  // + 21 = 52 characters long, so its closing bracket is in column 59 and the value in 58. The
  // defaults give a duplicate search by exact keys, without a titles list and without flagged
  // recipes.
  p.fields = {
      {.name = "KeepTitlesList",
       .row = 10,
       .valueColumn = 58,
       .labelColumn = 8,
       .label = {{"Generate and keep a "}, {"sorted list", true}, {" of recipes ?   : < >"}},
       .defaultValue = "N"},
      {.name = "CheckDuplicates",
       .row = 11,
       .valueColumn = 58,
       .labelColumn = 8,
       .label = {{"Check for "}, {"duplicates", true}, {" ?                         : < >"}},
       .defaultValue = "Y"},
      {.name = "IgnoreSpecial",
       .row = 13,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Ignore "}, {"special characters", true}, {" ... such as !@#$%^&*() ? : < >"}},
       .defaultValue = "N"},
      {.name = "IgnoreNumerics",
       .row = 14,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Ignore "}, {"numerics", true}, {" ... such as 0123456789 ?           : < >"}},
       .defaultValue = "N"},
      {.name = "IncludeSubsets",
       .row = 15,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Include "}, {"subset matches", true}, {" which start the same ?      : < >"}},
       .defaultValue = "N"},
      {.name = "IncludeFlagged",
       .row = 16,
       .valueColumn = 65,
       .labelColumn = 11,
       .label = {{"Include recipes "}, {"flagged for deletion", true}, {" ?             : < >"}},
       .defaultValue = "N"},
  };
  p.parameterKeyLineLead = "  ";
  p.sharedSection = section::kDuplicateSearch;
  p.widePathErrors = true;
  p.databaseLock = LockKind::kShared;  // the finder only reads the databases
  p.makesWorkFiles = true;
  p.usageAbout = {"Gemlow finds recipe titles that look like duplicates across up to 90",
                  "Meal-Master (tm) 8.0x databases (DUPES.TXT) and can write a sorted list of all",
                  "titles (TITLES.TXT)."};
  // The settings file named here must agree with settingsFile above.
  p.usageFiles = {"current folder    GMLW.PRM (settings), colors.mmf (colours, optional),",
                  "                  TMP001.TXT and TMP001.SRT (work files, removed at the end)",
                  "output folder     DUPES.TXT (potential duplicates),",
                  "                  TITLES.TXT (sorted titles list)",
                  "database folders  INDEX.MME (only read)"};
  // Both hooks are stored as functions, not called here. GmlwProcess does the whole run after the
  // parameters are settled, and GmlwFieldHelp expects field numbers counted from 1.
  p.process = GmlwProcess;
  p.fieldHelp = GmlwFieldHelp;
  return p;
}
