#pragma once

// What the duplicate search counted, for the closing summary.
struct DuplicateCounts {
  long long titlesRead = 0;
  long long duplicatesFound = 0;
};
