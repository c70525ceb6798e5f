/*
 * Supplies the help texts for the six parameter fields and passes the one asked for to the shared
 * page display. A field number from 1 to 6 selects both the prompt line and the explanation below
 * it, so the two sets must stay in the same order as the fields on the parameter screen.
 */
#include "gmlw_field_help.h"

#include <string>
#include <vector>

#include "field_help_page.h"
#include "file_names.h"
#include "program.h"

namespace {

// Entry 0 belongs to field 1. Each prompt stops after the opening bracket, because the field's
// current value is shown behind it.
const char* const kPrompts[] = {
    "Generate and keep a sorted list of recipes ?     : <",
    "Check for duplicates ?                         : <",
    "Ignore special characters ... such as !@#$%^&*() ? : <",
    "Ignore numerics ... such as 0123456789 ?           : <",
    "Include subset matches which start the same ?      : <",
    "Include recipes flagged for deletion ?             : <",
};

// Each inner list is one line of the page, made of pieces printed side by side; an empty list is a
// blank line. The pieces marked true are the file names and sample titles that are set apart from
// the running text. The output file names are worked out at each call, since they depend on the
// program's state.
std::vector<Pieces> PageText(int field, const Program& program) {
  switch (field) {
    case 1:
      return {{{"   This option determines whether or not a sorted list of your recipe"}},
              {{"   titles will be saved to disk. If Y is specified,then a report will"}},
              {{"   be saved in "}, {OutputFile(program, kTitlesListFileName), true}, {"."}},
              {},
              {{"   Set this to N if you do not want to retain a sorted list of recipe titles."}}};
    case 2:
      return {{{"   This option enables or disables the duplicate checking routine. If set to Y"}},
              {{"   then a report will be saved in "},
               {OutputFile(program, kDuplicateReportFileName), true},
               {"."}},
              {},
              {{"   Set this to N if you do not want to process for duplicate recipe titles."}}};
    // The sample titles must become equal once special characters are dropped: without # and -
    // both read 123 Cake 1.
    case 3:
      return {{{"   Setting this option to Y will cause the special characters to be ignored"}},
              {{"   during the sort and duplicate check routines. In the case of a duplicate"}},
              {{"   check,"},
               {"123 Cake #1", true},
               {" and "},
               {"1-2-3 Cake 1", true},
               {" will be considered duplicates."}},
              {},
              {{"   Set this to N if you do not want to ignore the special characters."}}};
    // Without their digits both samples leave the same text, Cake with a # behind it, so they
    // match although the numbers differ.
    case 4:
      return {{{"   Setting this option to Y will cause numbers to be ignored during the sort"}},
              {{"   and duplicate check routines. In the case of a duplicate check,"}},
              {{"   "},
               {"123 Cake #1", true},
               {" and "},
               {"123 Cake #2", true},
               {" will be considered duplicates."}},
              {},
              {{"   Set this to N if you do not want to ignore the numbers."}}};
    // The first sample, Baked Beans, is contained in the other three, which is what puts all four
    // in one group; the others need not contain each other.
    case 5:
      return {
          {{"   Setting this option to Y will cause the duplicate checking routine to treat"}},
          {{"   titles which start the same and are contained within each other to be"}},
          {{"   considered duplicate. For example: "}},
          {},
          {{"     "}, {"Baked Beans,Baked Beans with Bacon,Baked Beans II,Baked Beans 2", true}}};
    case 6:
      return {{{"   Setting this option to Y will cause Gemlow to report on titles which  "}},
              {{"   have been flagged for deletion within Meal-Master. Setting it to N will "}},
              {{"   cause recipes which have been flagged for deletion to be ignored."}}};
    default:
      return {};
  }
}

}  // namespace

// A number outside 1 to 6 shows nothing. The check must come before the prompt is looked up, since
// field - 1 is used as an index without any further test.
void GmlwFieldHelp(Program& program, int field) {
  if (field < 1 || field > 6) return;
  ShowFieldHelpPage(program, field, kPrompts[field - 1], PageText(field, program));
}
