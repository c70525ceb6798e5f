#pragma once

struct Program;

// The title sorter's processing after the closing step: every processed database sorted when
// SortDatabases is "Y", then the sorted titles list when KeepTitlesList is "Y", then the
// summary; TMP001.SRT is removed when either ran.
void TndrProcess(Program& program);
