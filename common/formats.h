#pragma once

#include <string>
#include <string_view>

// A count with a comma between every group of three digits: 0, 999, 1,000, 1,234,567.
std::string FormatCount(long long n);

// A number through a picture: "#" a digit position, "," in the number asks for thousands commas,
// "." the decimal point; every other character is copied. The number is rounded to the digits
// after the point and right-aligned in the width of the numeric part; a number too wide is
// written in full after a "%". E.g. "#,###,###", "###.##%", "##,###", "Database File ##:".
std::string FormatPicture(std::string_view picture, double value);

// The pictures that lines and panels repeat for every record, written by hand: the same text as
// FormatPicture gives, without its cost. A whole number right-aligned in width columns with
// thousands commas ("##,###" is width 6, "#,###,###" width 9), and the percentage "###.##%".
// The Write forms write at out (32 bytes at the most) and return the end.
char* WriteGroupedPicture(char* out, long long n, int width);
char* WritePercentPicture(char* out, double percent);
void AppendGroupedPicture(std::string& out, long long n, int width);
void AppendPercentPicture(std::string& out, double percent);
