#pragma once
// A small property tree as the filing editors build it: section rows and
// item rows (title, value), each item with its editor kind and catalogue
// position, and a fixture code-list look-up of two lists.

#include <QApplication>
#include <QHeaderView>

#include <memory>
#include <string>
#include <vector>

#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::forms::testing {

// Catalogue positions of the fixture: 0 the insurers, 1 yes/no, 2 a list
// that the look-up does not know.
inline void InstallFixtureCodeLists() {
  TPropertyCodeLists lists;
  lists.NameAt = [](std::int32_t position) -> std::string {
    switch (position) {
      case 0: return "C_ZPOJ";
      case 1: return "C_AN";
      default: return "CIS Neznámý";
    }
  };
  lists.Find = [](const std::string& name) -> std::optional<std::vector<CodeListRow>> {
    if (name == "C_ZPOJ") {
      return std::vector<CodeListRow>{{"0", "Nezadáno", "Nezadáno"},
                                      {"111", "Všeobecná zdravotní pojišťovna ČR", "VZP"},
                                      {"201", "Vojenská zdravotní pojišťovna ČR", "VoZP"}};
    }
    if (name == "C_AN") return std::vector<CodeListRow>{{"0", "Nezadáno", "Nezadáno"}, {"A", "Ano", ""}, {"N", "Ne", ""}};
    return std::nullopt;
  };
  SetPropertyCodeLists(std::move(lists));
}

inline TPropertyNode* AddItem(QTreeWidgetItem* parent, const QString& title, std::uint8_t kind, const std::string& value,
                              std::int32_t position = -1) {
  auto* node = new TPropertyNode(parent);
  node->setText(0, title);
  node->setText(1, QString::fromStdString(value));
  node->Data.Kind = kind;
  node->Data.Value = value;
  node->Data.CataloguePosition = position;
  return node;
}

// Whether the widget has the focus of its window (offscreen windows need
// not become active).
inline bool Focused(const QWidget* w) { return w != nullptr && w->window()->focusWidget() == w; }

// A shown tree whose editor-creation event hands out fresh edit links.
struct PropertyTreeFixture {
  PropertyTreeFixture() {
    InstallFixtureCodeLists();
    tree.setHeaderLabels({"Položka", "Hodnota"});
    tree.header()->setStretchLastSection(false);
    tree.header()->setMinimumSectionSize(1);
    tree.header()->resizeSection(0, 150);
    tree.header()->resizeSection(1, 200);
    tree.resize(400, 300);
    tree.SetOnCreateEditor([](TPropertyTree&, QTreeWidgetItem*, int) { return std::make_shared<TPropertyEditLink>(); });
    section = new TPropertyNode(&tree);
    section->setText(0, "Formulář");
    section->setExpanded(true);
    tree.show();
    tree.activateWindow();
    tree.setFocus();
  }
  ~PropertyTreeFixture() { SetPropertyCodeLists({}); }

  // The editor control of the current edit, found by its name.
  [[nodiscard]] QWidget* Editor() const {
    for (QWidget* w : tree.viewport()->findChildren<QWidget*>("PropertyEditor", Qt::FindDirectChildrenOnly)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  [[nodiscard]] QWidget* VisibleAttachmentButton() const {
    for (QWidget* w : tree.viewport()->findChildren<QWidget*>("AttachmentButton", Qt::FindDirectChildrenOnly)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }

  struct AppFirst {
    AppFirst() { qt_test_app(); }
  } app_first;
  platform::RecordingDialogHost* messages = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host{std::unique_ptr<platform::DialogHost>(messages)};
  TPropertyTree tree;
  TPropertyNode* section = nullptr;
};

}  // namespace pel::filings::jmhz::forms::testing
