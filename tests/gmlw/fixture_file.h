/*
 * Reads an expected output file for the tests; a missing folder setting or file is recorded as a
 * test failure and gives an empty string, without stopping the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A file under tests/fixtures/gmlw/, byte for byte.
inline std::string FixtureFile(const std::string& name) {
  const char* root = std::getenv("RU_FIXTURES");
  if (!root) {
    ADD_FAILURE() << "RU_FIXTURES names no folder (run the tests through ctest)";
    return {};
  }
  // Binary mode keeps each CR LF as it is.
  std::ifstream in(std::string(root) + "/fixtures/gmlw/" + name, std::ios::binary);
  if (!in) ADD_FAILURE() << "no fixture " << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
