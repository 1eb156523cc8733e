#pragma once
// Typing into a property tree's item as the user edits it, for the tests of
// the editors built on the tree.

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <string>

#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"

namespace pel::filings::jmhz::forms::testing {

// Types the value into the item's in-place editor and accepts it, as the
// user edits an item.
inline void TypeValue(TPropertyTree& tree, QTreeWidgetItem* node, const std::string& value) {
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(tree.EditNode(node, 1));
  QWidget* editor = static_cast<TPropertyEditLink*>(tree.EditLink())->Editor();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentText(QString::fromStdString(value));
    ASSERT_EQ(combo->currentText().toStdString(), value);
  } else {
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->setText(QString::fromStdString(value));
  }
  ASSERT_TRUE(tree.EndEditNode());
}

}  // namespace pel::filings::jmhz::forms::testing
