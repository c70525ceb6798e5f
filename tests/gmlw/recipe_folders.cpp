/*
 * Turns the text-form SOUPS and MAINS fixtures into INDEX.MME files inside a temporary folder.
 */
#include "recipe_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void WriteTwoDatabases(const TempFolder& folder) {
  // The databases of the whole-run cases, in their text form.
  const char* root = std::getenv("RU_FIXTURES");
  // Without RU_FIXTURES the path is relative, so the tests must run from the directory holding
  // tests.
  for (const char* name : {"SOUPS", "MAINS"}) {
    std::ifstream in(std::string(root ? root : "tests") + "/cases/inputs/two_databases/" + name +
                         "/INDEX.MME.recipes",
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    folder.Write(std::string(name) + "/INDEX.MME", IndexFromText(text.str()));
  }
}
