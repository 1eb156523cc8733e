/*
 * Before each test, SetUp prepares the base folder and then writes four small definition files
 * into it through WriteFile, which puts a common header in front of the given rows. Tests find a
 * file with PathOf and read or replace its raw content with ReadBytes and WriteBytes.
 */
#pragma once
// A temporary Win folder with small definition files for the column view
// tests: master items (file 1), wage items (file 2) and personnel data
// (file 34), the container bound to it, and helpers to read files back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "records/dfd/tests/dfd_fixture.h"

namespace pel::tableview::testing {

class ViewFolder : public records::testing::DfdFolder {
 protected:
  void SetUp() override {
    DfdFolder::SetUp();
    WriteFile(1,
              "1a|Osobní číslo|Os.číslo|1|0|10|4|26|9999999999|10|0|0|0|0\n"
              "1e|ID zaměstnance|ID|1|0|10|4|70|9999999999|10|0|0|0|0\n"
              "2abc|Datum narození|Narozen|7|0|13|4|51|dd.mm.yyyy|10|0|0|0|0\n"
              "104a|Příjmení|Příjmení|1|0|14|29|503||28|0|0|0|0\n"
              "x9|Zrušený údaj|Zruš|1|0|0|1|80|999|3|0|0|0|0\n"
              "9z|Rezerva 1|Rez|1|0|0|1|81|999|3|0|0|0|0\n");
    WriteFile(2,
              "M100|Hrubá mzda|Hrubá|1|0|11|4|1|9999999.99|11|0|0|0|0\n"
              "M200|Čistá mzda|Čistá|1|0|11|4|5|9999999.99|11|0|0|0|0\n"
              "S5|Srážka|Sráž.|2|0|11|4|9|9999999.99|11|0|0|0|0\n");
    WriteFile(41,
              "R1|Podklad|Podkl|0|0|0|1|1|999|3|0|0|0|0\n"
              "R2|Jiný podklad|Jiny|3|0|0|1|2|999|3|0|0|0|0\n");
    WriteFile(34, "P1|Vzdělání|Vzděl.|0|0|14|20|1||19|0|0|0|0\n");
  }
  // Builds the definition source: three header lines, then the rows. For number 34 it starts with
  // "file=34", followed by the name and base code looked up for 34, so only the number and rows
  // are given here.
  void WriteFile(int number, const std::string& lines) {
    const std::string src = "file=" + std::to_string(number) + "\nname=" + std::string(records::DfdFileName(number)) +
                            "\nbase=" + std::to_string(records::DfdBaseCode(number)) + "\n" + lines;
    Write(src);
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps line ends untouched for byte comparisons. A file that can't be opened reads
  // as an empty string.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Replaces the whole content; the stream is flushed and closed on return.
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
};

}  // namespace pel::tableview::testing
