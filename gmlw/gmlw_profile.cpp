#include "gmlw_profile.h"

#include "finder_field_help.h"
#include "finder_process.h"

ProgramProfile GemlowProfile() {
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
  p.outputTestFile = "DUPES.TXT";
  p.outputHint = "   [DUPES.TXT/TITLES.TXT in current directory]";
  p.headingExample = " (eg. C:\\MM\\)";
  p.pathHelpLines = {
      "Before Gemlow can look for duplicate recipes you need to specify what your",
      "recipe database(s) and Gemlow output paths are. Do not include a file name",
      "as Gemlow already knows them. An example of some valid path names:"};
  p.fields = {
      {"KeepTitlesList", 10, 58, 8,
       {{"Generate and keep a "}, {"sorted list", true}, {" of recipes ?   : < >"}}, "N"},
      {"CheckDuplicates", 11, 58, 8,
       {{"Check for "}, {"duplicates", true}, {" ?                         : < >"}}, "Y"},
      {"IgnoreSpecial", 13, 65, 11,
       {{"Ignore "}, {"special characters", true}, {" ... such as !@#$%^&*() ? : < >"}}, "N"},
      {"IgnoreNumerics", 14, 65, 11,
       {{"Ignore "}, {"numerics", true}, {" ... such as 0123456789 ?           : < >"}}, "N"},
      {"IncludeSubsets", 15, 65, 11,
       {{"Include "}, {"subset matches", true}, {" which start the same ?      : < >"}}, "N"},
      {"IncludeFlagged", 16, 65, 11,
       {{"Include recipes "}, {"flagged for deletion", true}, {" ?             : < >"}}, "N"},
  };
  p.parameterKeyLineLead = "  ";
  p.sharedSection = 3400;
  p.widePathErrors = true;
  p.databaseLock = LockKind::kShared;  // the finder only reads the databases
  p.process = FinderProcess;
  p.fieldHelp = FinderFieldHelp;
  return p;
}
