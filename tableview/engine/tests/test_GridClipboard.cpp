/*
 * Pins how clipboard text is cut into lines and fields, how a pasted value merges into a cell, and
 * how copied rows and columns are written. The tests call free functions on literals and share no
 * state but the decimal separator, which the merge test sets and must put back.
 */
#include <gtest/gtest.h>

#include "core/text/S_NUM.h"
#include "tableview/engine/GridClipboard.h"

using namespace pel::tableview;
using Lines = std::vector<std::string>;

TEST(GridClipboard, LinesAreCutAtCarriageReturns) {
  // The flag decides about text after the last line end: "tail" is dropped with false and kept
  // with true.
  EXPECT_EQ(ClipboardLines("a\tb\r\nc\r\ntail", false), (Lines{"a\tb", "c"}));
  EXPECT_EQ(ClipboardLines("a\tb\r\nc\r\ntail", true), (Lines{"a\tb", "c", "tail"}));
  // A lone \r ends a line too, so three of them give "a", "b" and "".
  EXPECT_EQ(ClipboardLines("a\rb\r\r\n", false), (Lines{"a", "b", ""}));
  EXPECT_EQ(ClipboardLines("no line end", false), Lines{});
  EXPECT_EQ(SplitTabFields("1\t\tx"), (Lines{"1", "", "x"}));
}

TEST(GridClipboard, PastedColumnCombinesWithTheCell) {
  const char saved = pel::core::DecimalSeparator();
  pel::core::SetDecimalSeparator(',');
  struct Case {
    TPasteColumnMode mode;
    const char* cell;
    const char* value;
    const char* result;
  };
  // "2,5" plus "1" gives "3.5": the comma is read, a point is written. The non-number "x"
  // subtracts nothing.
  const Case cases[] = {
      {TPasteColumnMode::Replace, "old", "new", "new"},   {TPasteColumnMode::Append, "ab", "cd", "abcd"},
      {TPasteColumnMode::Prepend, "ab", "cd", "cdab"},    {TPasteColumnMode::Add, "2,5", "1", "3.5"},
      {TPasteColumnMode::Add, "2", "1", "3"},             {TPasteColumnMode::Subtract, "5", "x", "5"},
      {TPasteColumnMode::Subtract, "1.25", "2", "-0.75"}, {TPasteColumnMode::Add, "", "7", "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PasteColumnText(c.mode, c.cell, c.value), c.result) << c.cell << " / " << c.value;
  pel::core::SetDecimalSeparator(saved);
}

TEST(GridClipboard, CopiedRowsAndColumnsUseTabsAndCrLf) {
  EXPECT_EQ(ClipboardRowText({"Novák", "", "100"}), "Novák\t\t100\r\n");
  EXPECT_EQ(ClipboardColumnText({" a ", "b", ""}), "a\r\nb\r\n");
  EXPECT_EQ(ClipboardColumnText({}), "");
}

TEST(GridClipboard, ReplacePassphraseIsComparedExactly) {
  EXPECT_TRUE(IsReplacePassphrase("tevun"));
  EXPECT_FALSE(IsReplacePassphrase("TEVUN"));
  EXPECT_FALSE(IsReplacePassphrase("tevun "));
}
