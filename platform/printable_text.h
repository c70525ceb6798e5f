#pragma once

#include <string>
#include <string_view>

// The text with every byte outside printable ASCII written as \xHH, so bytes taken from the
// environment or a file cannot drive the terminal a message goes to.
std::string PrintableText(std::string_view text);
