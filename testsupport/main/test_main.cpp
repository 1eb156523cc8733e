// Test entry of every test executable. It takes the locale of the
// environment, as a program of the suite does at start, so that running the
// tests under a Czech locale shows whether any formatting follows it.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
