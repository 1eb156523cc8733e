/*
 * Checks that comparing two copies of a record lists just the items that have a control on the
 * form and whose text differs. Definitions are built in memory, and a small record class serves
 * items from its own copy of the bytes. The test changes one buffer step by step, so later
 * expectations build on earlier edits.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/text/S_STR.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/changed_items.h"
#include "ui/recordcontrols/tests/records_ui_app.h"

namespace pel::records {
namespace {

using test::app;

// Type 14 is a text with a length byte in front, so size 11 leaves a width of 10; other types get
// a fixed width and a digit picture.
Type_Udaj_spec_obj spec(const char* key, int type, int size, int position) {
  DfdDefinition d{};
  SetDefKey(d, key);
  SetDefName(d, key);
  SetDefByte(d, dfd_offset::kType, static_cast<std::uint8_t>(type));
  SetDefByte(d, dfd_offset::kSize, static_cast<std::uint8_t>(size));
  SetDefU16(d, dfd_offset::kPosition, static_cast<std::uint16_t>(position));
  SetDefByte(d, dfd_offset::kWidth, static_cast<std::uint8_t>(type == 14 ? size - 1 : 10));
  if (type != 14) SetDefPicture(d, "9999999999");
  Type_Udaj_spec_obj s;
  s.SetDefinition(d, 1);
  return s;
}

class Bytes : public Type_Data_obj {
 public:
  explicit Bytes(std::vector<std::uint8_t> b) : b_(std::move(b)) {}
  // Positions count from 1: position 20 is b_[19].
  std::uint8_t* ItemAddress(const Type_Udaj_spec_obj& s) override { return b_.data() + DefPosition(s.Definition()) - 1; }

 private:
  std::vector<std::uint8_t> b_;
};

// The text must fit its item. "Novak" at position 1 puts 5 into byte 0 and the letters into bytes
// 1 to 5.
void put_text(std::vector<std::uint8_t>& r, int position, const std::string& text) {
  r[static_cast<std::size_t>(position - 1)] = static_cast<std::uint8_t>(text.size());
  std::memcpy(r.data() + position, text.data(), text.size());
}

TEST(ChangedMasterItemsOfAForm, OnlyItemsOnTheFormWhoseTextChanged) {
  app();
  QWidget form;
  for (const auto& [name, s] : {std::pair{"e_Prijmeni", spec("104a", 14, 11, 1)},
                                std::pair{"e_Pocet", spec("20a", 10, 4, 20)}}) {
    // The form as parent makes the edit findable by findChildren and owns it.
    auto* e = new TDFDStrEdit(&form);
    e->setObjectName(name);
    ASSERT_TRUE(e->SET_Udaj_spec(s, false));
  }
  const TMasterRecordServices services{{}, [](const std::vector<std::uint8_t>& r) {
                                          return std::make_unique<Bytes>(r);
                                        }};
  std::vector<std::uint8_t> before(40, 0);
  put_text(before, 1, "Novak");
  auto after = before;
  // Index 30 is position 31; the two items cover positions 1 to 11 and 20 to 23.
  after[30] = 9;  // a byte no control covers
  EXPECT_EQ(ChangedMasterItems(&form, 7, before, 40, after, services), nullptr);
  put_text(after, 1, "Novak  ");  // the same text with trailing blanks
  EXPECT_EQ(ChangedMasterItems(&form, 7, before, 40, after, services), nullptr);

  put_text(after, 1, "Dvorak");  // several bytes of one item
  // The number item starts at index 19, low byte first: 1 + 2 * 256 = 513.
  after[19] = 1;
  after[20] = 2;
  auto list = ChangedMasterItems(&form, 7, before, 40, after, services);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->employee_id, 7);
  EXPECT_EQ(DefKey(list->SpecAt(0)->Definition()), "104a");
  EXPECT_EQ(list->old_texts[0], "Novak");
  EXPECT_EQ(list->new_texts[0], "Dvorak");
  EXPECT_EQ(core::TrimSpaces(list->new_texts[1]), "513");  // the untrimmed text is kept
  EXPECT_EQ(FindBoundSpecAtPosition(31, &form), nullptr);
}

}  // namespace
}  // namespace pel::records
