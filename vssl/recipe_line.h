#pragma once

#include <string>
#include <string_view>

// The line of a recipe in CAT.TXT and NOCAT.TXT: the title and blanks to column 61, the recipe
// number through "##,###" in columns 62 to 67, a blank, the folder path from column 69. A
// number too wide for its picture is written whole after a "%".
void AppendRecipeLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder);

// The heading line of both lists: "Title", "Number" from column 62, "Database" from column 69;
// dashes gives the line under it.
std::string RecipeListHeading(bool dashes);
