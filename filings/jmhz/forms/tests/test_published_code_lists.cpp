// The property editors over the shipped catalogue: an item's drop-down is
// the list its catalogue row names.

#include <algorithm>

#include <QComboBox>
#include <gtest/gtest.h>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PublishedCodeLists.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::forms {
namespace {

TEST(JmhzPublishedCodeLists, AnItemsDropDownHoldsTheListItsCatalogueRowNames) {
  qt_test_app();
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  // A copy, because installing replaces the lists PropertyCodeLists() answers with; the copy goes
  // back in at the end so that later tests find the lists as they were.
  const TPropertyCodeLists before = PropertyCodeLists();
  InstallPublishedCodeLists();
  SetPropertyCatalogueKind(kCatalogueJmhzPersonItems);
  const auto person = JmhzPersonItems();
  const auto found = std::find_if(person.begin(), person.end(), [](const auto& i) { return i.ItemCode == "10016"; });
  ASSERT_NE(found, person.end());
  // The row's position among the person items is the form kind NameAt expects, so it is worked out
  // from the item code and not written down as a number.
  const int form_kind = static_cast<int>(found - person.begin());
  const std::string name = PropertyCodeLists().NameAt(form_kind);
  EXPECT_EQ(name, "CIS Typ formuláře");
  const auto rows = PropertyCodeLists().Find(name);
  ASSERT_TRUE(rows.has_value());
  EXPECT_FALSE(rows->empty());
  EXPECT_FALSE(PropertyCodeLists().Find("no such list").has_value());
  EXPECT_EQ(PropertyCodeLists().NameAt(-1), "");
  QComboBox combo;
  // The last code is chosen so that a combo left on its first entry would fail the check below,
  // given a list of two rows or more.
  EXPECT_TRUE(FillCodeListComboAndSelect(combo, name, rows->back().Code, false));
  EXPECT_EQ(combo.count(), static_cast<int>(rows->size()));
  EXPECT_EQ(combo.currentIndex(), combo.count() - 1);
  SetPropertyCodeLists(before);
  ResetCatalogueData();
}

}  // namespace
}  // namespace pel::filings::jmhz::forms
