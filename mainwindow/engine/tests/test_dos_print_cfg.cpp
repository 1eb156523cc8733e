/*
 * Checks how a printer configuration turns its kind, code page and print mode into a description,
 * a code page index and a control string. Both tests are tables: a row fills a fresh object and
 * compares what it returns, so rows do not influence one another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mainwindow/engine/DosPrintCfg.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::mainwindow;

namespace {

// Prefixes one command with the ESC byte, so E("@") is the two bytes 1B 40.
std::string E(const std::string& s) { return "\x1b" + s; }

TEST(DosPrintCfg, NamesOfKindsAndCodePages) {
  // Page 99 gives the same index 2 and name as page 0, so an unknown page still gets a usable
  // name.
  const struct {
    int kind, page;
    const char* description;
    int index;
  } cases[] = {{6, 12, "EPSON komp. - 24 jehel - Latin 2     kód", 1},
               {8, 13, "HP    komp. - LaserJet - Bez  diakritiky", 3},
               {9, 0, "HP    komp. - DeskJet  - Kamenických kód", 2},
               {5, 99, "EPSON komp. - 09 jehel - Kamenických kód", 2}};
  for (const auto& c : cases) {
    Type_DosPrintCfg_obj p;
    p.Kind = static_cast<std::uint8_t>(c.kind);
    p.CodePage = static_cast<std::uint8_t>(c.page);
    EXPECT_EQ(p.Description(), c.description);
    EXPECT_EQ(p.CodePageIndex(), c.index);
  }
}

// In mode 3 the byte after ESC 3 is a raw value: "2" is 50 for kind 5 and ")" is 41 for kind 6.
// Kind 3 adds nothing after Init.
TEST(DosPrintCfg, ControlSequencesFollowTheInitialisationByKindAndMode) {
  const std::string si = "\x0f";
  const struct {
    int kind, page, mode;
    std::string sequence;
  } cases[] = {
      {5, 0, 0, E("@")},
      {6, 0, 16, E("@")},
      {5, 0, 2, E("@") + E("P") + E(si) + E("0") + E("U0")},
      {5, 0, 3, E("@") + E("P") + E("3") + "2" + E("U0")},
      {6, 0, 3, E("@") + E("P") + E("3") + ")" + E("U0")},
      {6, 0, 6, E("@") + E("M") + E("U0") + E("2") + E("!") + "\x08"},
      {5, 0, 14, E("@") + E("M") + E("U0") + E("3") + "\x1a" + E("O")},
      {6, 0, 15, E("@") + E("P") + E(si) + E("3") + "\x16" + E("U0")},
      {8, 12, 1, E("E") + E("(17U") + E("&l7C") + E("&k4S")},
      {9, 13, 5, E("E") + E("(10U") + E("&l8D") + E("&l7C") + E("&k2S") + E("&k10H")},
      {8, 0, 12, E("E") + E("(s13H") + E("&l7C")},
      {9, 0, 12, E("E") + E("&k2S") + E("&l7C")},
      {9, 0, 7, E("E") + E("&l8D") + E("(s0p15h") + "0s0b410"},
      {8, 0, 9, E("E")},
      {3, 0, 2, ""},
  };
  for (const auto& c : cases) {
    Type_DosPrintCfg_obj p;
    p.Kind = static_cast<std::uint8_t>(c.kind);
    p.CodePage = static_cast<std::uint8_t>(c.page);
    // A visible marker proves that the configured Init text comes first, even when no sequence
    // follows.
    p.Init = "INIT";
    EXPECT_EQ(p.ControlSequence(c.mode), "INIT" + c.sequence) << c.kind << "/" << c.mode;
  }
}

}  // namespace
