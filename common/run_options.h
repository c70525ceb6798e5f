#pragma once

// How the summary of a run without screens reaches standard output: its text lines, or one JSON
// object with the same figures for a script to read.
enum class SummaryForm { kText, kJson };

// What the command line asks of a run besides its kind.
struct RunOptions {
  // Each database's index from before its last rewrite put back (INDEX.BAK and INDEX.MME change
  // places), instead of the processing.
  bool restore = false;
  // Every step of a batch run but the swap of the indexes and the saves of the settings and of
  // VSSL.REP: the reports are written as the real run would write them, no database changes.
  bool dryRun = false;
  SummaryForm summary = SummaryForm::kText;
};
