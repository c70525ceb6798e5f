/*
 * Chooses the help text for one parameter field and passes it to ShowFieldHelpPage. A page is a
 * first line and body lines built from pieces; Plain and Example make the common kinds of line,
 * and PageOf puts them together anew on each call. The field numbers must agree with sorter_field
 * and with the order of the fields in the profile.
 */
#include "tndr_field_help.h"

#include <string>
#include <vector>

#include "field_help_page.h"
#include "file_names.h"
#include "program.h"

namespace {

// The first line is kept as a bare pointer, so it has to point to text that outlives the page, as
// the string literals in PageOf do.
struct HelpPage {
  const char* firstLine;
  std::vector<Pieces> lines;
};

Pieces Plain(const char* text) {
  return {{text}};
}

// Both titles carry the true flag and the words around them do not. Sweet & Sour Soup and its new
// form read as: Sweet & Sour Soup will become Sweet and Sour Soup.
Pieces Example(const char* before, const char* after) {
  return {{"   "}, {before, true}, {" will become "}, {after, true}, {"."}};
}

// The first lines repeat the wording of the profile's labels and stop at the opening bracket,
// where the field's value belongs. A label reworded in the profile has to be reworded here too.
HelpPage PageOf(const Program& program, int field) {
  switch (field) {
    case 1:
      // The one page that needs program: OutputFile gives the name of the titles list when the
      // page is built, so the help follows the output setting of that moment.
      return {"Generate and keep a sorted list of recipes ?   : <",
              {Plain("   This option determines whether or not a sorted list of your recipe"),
               Plain("   titles will be saved to disk. If Y is specified,then a report will"),
               {{"   be saved in "}, {OutputFile(program, kTitlesListFileName), true}, {"."}},
               Plain(""),
               Plain("   Set this to N if you do not want to retain a sorted list of recipe "
                     "titles.")}};
    case 2:
      return {"Sort your recipe database(s) ?                 : <",
              {Plain("   This option determines whether or not your datbases will be physically"),
               Plain("   sorted. A backup is always saved as INDEX.BAK."), Plain(""),
               Plain("   Set this to N if you do not want to sort your database(s).")}};
    case 3:
      return {"Change & to and ?                                  : <",
              {Plain("   Setting this option to Y will cause recipe titles containing '&' to be"),
               Plain("   expanded by replacing the '&' with 'and'. For example:"), Plain(""),
               Example("Sweet & Sour Soup", "Sweet and Sour Soup")}};
    // The reverse of field 3, with the same example turned round.
    case 4:
      return {"Change and to & ?                                  : <",
              {Plain("   Setting this option to Y will cause recipe titles containing 'and' to "
                     "be"),
               Plain("   compressed by replacing the 'and' with '&'. For example:"), Plain(""),
               Example("Sweet and Sour Soup", "Sweet & Sour Soup")}};
    case 5:
      return {"Change ~ to ,   ?                                  : <",
              {Plain("   Setting this option to Y will cause recipe titles containing '~' to be"),
               Plain("   modified to contain a ',' instead. An older sort program automatically"),
               Plain("   converted the , to a ~ so this option allows you to clean up those "
                     "recipes."),
               Plain(""), Example("Bean~ Bacon and Ham Soup", "Bean, Bacon and Ham Soup")}};
    case 6:
      return {"Remove duplicate spaces ?                          : <",
              {Plain("   Setting this option to Y will cause recipe titles to be compressed by"),
               Plain("   removing any space characters which follow a space character. For "
                     "example: "),
               Plain(""), Example("French  Onion  Soup", "French Onion Soup")}};
    // Field 7 lands here, and so would any number without a case of its own; the range check in
    // TndrFieldHelp keeps the others out.
    default:
      return {"Filter out the following characters  : <",
              {Plain("    You may want to remove odd characters from your recipe titles, such as"),
               {{"    "},
                {"_ { }\"", true},
                {" etc. Any characters within the <> will be removed from your titles."}},
               Plain("    No letters or numbers are accepted here to prevent accidental "
                     "removals.")}};
  }
}

}  // namespace

void TndrFieldHelp(Program& program, int field) {
  // Without this, 0 or 8 would show the page of the filter field; such a number shows nothing
  // instead.
  if (field < 1 || field > 7) return;
  HelpPage page = PageOf(program, field);
  ShowFieldHelpPage(program, field, page.firstLine, page.lines);
}
