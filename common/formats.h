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
