#pragma once

struct Program;

enum class BoxStyle { kSingle, kDouble };

// The frame of a box in the current colours; the inside is not touched.
void DrawBox(Program& program, int top, int left, int bottom, int right, BoxStyle style);
// Row 1 in the Bar colours: the header parts around the version, filled to 80 columns.
void HeaderBar(Program& program);
// The frame of the path and parameter screens.
void BoxedFrame(Program& program);
// The frame of help pages, processing, summaries and the error report.
void PlainFrame(Program& program);
