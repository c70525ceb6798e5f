#pragma once

#include <string>

// The pictures the rewrite shows for every record, written as FormatPicture writes them but
// without its cost in the usual ranges.
// "##,###": a recipe number.
void AppendNumberPicture(std::string& out, long long n);
// "###.##%": a percentage.
void AppendPercentPicture(std::string& out, double percent);
