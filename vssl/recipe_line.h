#pragma once

#include <string>
#include <string_view>

// The line of a recipe in CAT.TXT and NOCAT.TXT: the title and blanks to column 61, the recipe
// number through "##,###" in columns 62 to 67, a blank, the folder path from column 69. A
// number too wide for its picture is written whole after a "%". A carriage return or line feed
// of the title is written as a blank.
void AppendRecipeLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder);

// Blanks every carriage return and line feed of text from position from on: a title or category
// may hold any byte, and a line end inside a report line would split it.
void BlankLineEnds(std::string& text, size_t from = 0);

// The heading line of both lists: "Title", "Number" from column 62, "Database" from column 69;
// dashes gives the line under it.
std::string RecipeListHeading(bool dashes);
