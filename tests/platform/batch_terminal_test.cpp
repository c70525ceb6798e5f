/*
 * Runs BatchTerminal over string streams and over a device that refuses writes, and compares the
 * exact text that comes out. OutputStreams joins an output stream, an error stream and a program
 * name; steps and failures are expected on the error stream, summaries on the output. Where
 * delivery is checked, Finish comes first and WroteEverything then tells whether the run counts as
 * done.
 */
#include "batch_terminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "full_device.h"

namespace {

TEST(BatchTerminal, StepsAreLinesOnTheErrorStreamAndTheSummaryGoesToTheOutput) {
  std::ostringstream out, err;
  OutputStreams streams(out, err, "gmlw");
  BatchTerminal terminal(streams, false);
  EXPECT_FALSE(terminal.HasScreen());
  terminal.ReportStep("Building work file from DB\\");
  // With false as the second constructor argument the percentage leaves no trace in the expected
  // text.
  terminal.ReportProgress(50);
  terminal.ReportStep("Sorting 3 titles in the work file");
  terminal.ReportSummary("A report has been saved in: DUPES.TXT");
  // The escape byte must come out as the visible characters \x1b, or the message could clear the
  // reader's screen.
  terminal.ReportFailure("a \x1b[2J b");
  terminal.Finish();
  // Every line on the error stream says whose it is.
  EXPECT_EQ(err.str(),
            "gmlw: Building work file from DB\\\ngmlw: Sorting 3 titles in the work file\n"
            "gmlw: a \\x1b[2J b\n");
  EXPECT_EQ(out.str(), "A report has been saved in: DUPES.TXT\n");
  EXPECT_TRUE(terminal.WroteEverything());
  // Nothing waits for a key: a prompt gets ESC.
  EXPECT_EQ(terminal.PollKey(20), "\x1b");
}

TEST(BatchTerminal, OnATerminalThePercentageIsRewrittenInPlaceAndLeftOutAtTheEnd) {
  std::ostringstream out, err;
  OutputStreams streams(out, err, "vssl");
  BatchTerminal terminal(streams, true);
  terminal.ReportStep("Zapping categories in DB\\");
  terminal.ReportProgress(12.5);
  terminal.ReportProgress(13);  // too soon after the last one: not shown
  terminal.ReportSummary("done");
  // The shown percentage is three spaces and "12.50%", nine characters, so nine blanks after the
  // rewritten step wipe it out.
  const std::string blanks(9, ' ');
  EXPECT_EQ(err.str(),
            "vssl: Zapping categories in DB\\\rvssl: Zapping categories in DB\\   12.50%\r"
            "vssl: Zapping categories in DB\\" +
                blanks + "\n");
  EXPECT_EQ(out.str(), "done\n");
}

TEST(BatchTerminal, LostOutputIsSaidWhereItCanBeAndTheRunDoesNotCountAsDone) {
  struct Case {
    const char* name;
    bool outFull, errFull;
    int outClosed;  // an errno the output stream had from the start
    // With EBADF from the start, a run that has a summary loses it, but one without has lost
    // nothing and still counts as delivered.
    bool summary;   // whether the run writes its summary
    std::string err;
    bool delivered;
  };
  const std::string step = "tndr: Sorting DB\\INDEX.MME\n";
  const Case cases[] = {
      {"all written", false, false, 0, true, step, true},
      {"output on a full disk", true, false, 0, true,
       step + "tndr: write error: No space left on device\n", false},
      {"error stream on a full disk", false, true, 0, true, "", false},
      {"both on a full disk", true, true, 0, true, "", false},
      {"output closed", false, false, EBADF, true,
       step + "tndr: write error: Bad file descriptor\n", false},
      {"output closed, nothing for it", false, false, EBADF, false, step, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullDevice full;
    std::ostringstream outText, errText;
    std::ostream fullOut(&full), fullErr(&full);
    std::ostream& out = c.outFull ? fullOut : outText;
    // With errFull the text goes to the full device and errText stays empty, hence the "" in those
    // cases.
    std::ostream& err = c.errFull ? fullErr : errText;
    OutputStreams streams(out, err, "tndr", c.outClosed);
    BatchTerminal terminal(streams, false);
    terminal.ReportStep("Sorting DB\\INDEX.MME");
    if (c.summary) terminal.ReportSummary("The sort is done.");
    terminal.Finish();
    terminal.Finish();  // said once
    EXPECT_EQ(errText.str(), c.err);
    EXPECT_EQ(terminal.WroteEverything(), c.delivered);
  }
}

}  // namespace
