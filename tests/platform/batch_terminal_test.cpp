/*
 * Feeds a BatchTerminal the same kinds of calls with and without a live terminal behind its error
 * stream, and compares the exact bytes that reach each of the two streams.
 */
#include "batch_terminal.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(BatchTerminal, StepsAreLinesOnTheErrorStreamAndTheSummaryGoesToTheOutput) {
  std::ostringstream out, err;
  BatchTerminal terminal(out, err, false);
  EXPECT_FALSE(terminal.HasScreen());
  terminal.ReportStep("Building work file from DB\\");
  terminal.ReportProgress(50);
  terminal.ReportStep("Sorting 3 titles in the work file");
  terminal.ReportSummary("A report has been saved in: DUPES.TXT");
  // The ESC byte comes out as the four visible characters \x1b, so a message cannot send control
  // sequences to the screen.
  terminal.ReportFailure("gmlw: a \x1b[2J b");
  terminal.Finish();
  EXPECT_EQ(err.str(),
            "Building work file from DB\\\nSorting 3 titles in the work file\n"
            "gmlw: a \\x1b[2J b\n");
  EXPECT_EQ(out.str(), "A report has been saved in: DUPES.TXT\n");
  // Nothing waits for a key: a prompt gets ESC.
  EXPECT_EQ(terminal.PollKey(20), "\x1b");
}

TEST(BatchTerminal, OnATerminalThePercentageIsRewrittenInPlaceAndLeftOutAtTheEnd) {
  std::ostringstream out, err;
  BatchTerminal terminal(out, err, true);
  terminal.ReportStep("Zapping categories in DB\\");
  terminal.ReportProgress(12.5);
  terminal.ReportProgress(13);  // too soon after the last one: not shown
  terminal.ReportSummary("done");
  // The percentage text, three spaces and "12.50%", takes nine characters, so nine blanks after
  // the repeated step text wipe it before the line ends.
  const std::string blanks(9, ' ');
  EXPECT_EQ(err.str(),
            "Zapping categories in DB\\\rZapping categories in DB\\   12.50%\r"
            "Zapping categories in DB\\" +
                blanks + "\n");
  EXPECT_EQ(out.str(), "done\n");
}

}  // namespace
