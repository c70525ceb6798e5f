#pragma once

struct Program;

// A run's restore, after start-up: in every database folder of the settings the index from
// before its last rewrite comes back, INDEX.BAK taking the place of INDEX.MME and INDEX.MME that
// of INDEX.BAK, so that a second restore undoes the first. Every folder is locked as a rewrite
// locks it before anything changes; one in use by another program ends the restore with
// nothing changed. A folder that cannot be restored (no INDEX.BAK, one that is no whole number
// of records, a swap cut short, an index or folder that may not be written, a failure on the
// way) is reported and left as it is; the others are restored. The summary names each folder.
// Returns the exit status: 0, 1 when a folder was not restored, 75 when one was in use.
int RestoreIndexes(Program& program);
