/*
 * Shows the help page for one of the seven parameter fields. VsslFieldHelp rejects a number
 * outside the range, then uses the same number to take a prompt from kPrompts and the body text
 * from PageLines, and passes both to ShowFieldHelpPage. The two sources are tied together only by
 * that number, so a new or moved field has to change in both.
 */
#include "vssl_field_help.h"

#include <string>
#include <vector>

#include "field_help_page.h"
#include "file_names.h"
#include "program.h"

namespace {

// Entry field - 1 belongs to parameter field number field. The wording repeats the labels in
// VsslProfile, but stops after "<" where the labels go on to " >", so an edit to one text needs
// the same edit in the other.
constexpr const char* kPrompts[] = {
    "Generate and keep a list of recipes with no categories ?   : <",
    "Zap categories in recipes ?                                : <",
    "Enable search/replace feature ?                      : <",
    "Remove invalid categories from recipes ?             : <",
    "Change subset categories ?                           : <",
    "Remove duplicate categories within a recipe ?        : <",
    "Add category None to recipes with no categories ?    : <",
};

// Each inner list is one line of the page, built from one or more pieces of text, and an empty
// list is a blank line. Fields 1 and 2 call OutputFile when the page is built, so they name the
// report under the output path set at that moment.
std::vector<Pieces> PageLines(int field, const Program& program) {
  switch (field) {
    case 1:
      return {{{"   This option determines whether or not a list of your recipe titles"}},
              {{"   which contain no categories (or None) will be saved to disk. If Y is"}},
              {{"   specified, then a report will be saved in "},
               {OutputFile(program, kNoCategoryListFileName), true},
               {"."}},
              {},
              {{"   Set this to N if you do not want to retain a sorted list of recipe titles."}}};
    case 2:
      return {{{"   This option determines whether or not the category zap process will"}},
              {{"   take place and update your recipe categories based on the criteria"}},
              {{"   specified. A report will be saved in "},
               {OutputFile(program, kZapReportFileName), true},
               {"."}},
              {},
              {{"   Set this to N if you do not want to zap categories within your recipes."}}};
    case 3:
      // VSSL.REP is written out plainly, without OutputFile, because the replace list lives in the
      // current folder and not in the output folder.
      return {{{"   If set to Y then any categories which are not in your category table"}},
              {{"   will be compared to a replace list. If on the replace list then that"}},
              {{"   category will be changed to the replace category. Note that this may"}},
              {{"   take a while for the program to learn the replace list and needs"}},
              {{"   manual intervention. You can edit "},
               {"VSSL.REP", true},
               {" if you need to make changes."}},
              {},
              {{"   Set this to N if you do not want to enable the search/replace feature."}}};
    case 4:
      return {{{"   If set to Y then any categories which are not in your category table"}},
              {{"   will be removed from the recipe. Categories in the replace list will"}},
              {{"   not be removed since they are first replaced if the search/replace"}},
              {{"   option is set to Y."}},
              {},
              {{"   Set this to N if you do not want to remove invalid categories from recipes."}}};
    case 5:
      return {{{"   Setting this option to Y will change recipe categories which contain a"}},
              {{"   portion of a category on the category table to that category. For example:"}},
              {{"   Appetizer", true},
               {" would become "},
               {"Appetizers", true},
               {" if Appetizers is in the category table."}},
              {},
              {{"   Set this to N if you do not want to change subset categories."}}};
    case 6:
      return {{{"   Setting this option to Y will cause a duplicate category within the same "}},
              {{"   recipe to be deleted."}},
              {},
              {{"   Set this to N if you do not want to delete duplicate categories."}}};
    case 7:
      return {{{"   Setting this option to Y will add the category None to any recipe which"}},
              {{"   does not contain any categories. This is especially helpful in using the"}},
              {{"   Meal-Master 8.0 (tm) search command to find recipes with no category."}}};
    // Not reached through VsslFieldHelp, which returns early for other numbers; a new field
    // without a case here would get a page with no text.
    default:
      return {};
  }
}

}  // namespace

void VsslFieldHelp(Program& program, int field) {
  // Has to come before the lookup below: field 0 would read kPrompts[-1], and field 8 would read
  // kPrompts[7], one past the seventh and last entry.
  if (field < 1 || field > 7) return;
  ShowFieldHelpPage(program, field, kPrompts[field - 1], PageLines(field, program));
}
