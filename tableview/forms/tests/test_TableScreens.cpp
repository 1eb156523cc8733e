/*
 * Registers the screens, checks that the opener lookup gives a function for seven form numbers and
 * null for five others, and finally empties the shared table.
 */
#include <gtest/gtest.h>

#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/TableScreens.h"

namespace {

TEST(TableScreens, TheLogLanguageAndViewChoiceScreensAreRegisteredByTheirFormNumbers) {
  pel::tableview::RegisterTableScreens();
  for (int form : {66, 152, 153, 185, 187, 188, 189}) EXPECT_NE(pel::tableview::TableFormOpener(form), nullptr) << form;
  for (int form : {0, 186, 190, 256, -1}) EXPECT_EQ(pel::tableview::TableFormOpener(form), nullptr) << form;
  pel::tableview::ClearTableFormOpeners();
}

}  // namespace
