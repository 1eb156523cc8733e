#pragma once
// The items of the employee list's pop-up menu for the current or selected
// employees (the grid form builds it for the list as "TExportMenu4"): the
// master, personnel and monthly data, the gross-from-net computation, the
// month's computation or the return before it, the employee's reports and,
// for the configured client companies, the employee export for Vendrimo.
// The menu only offers the items; each click hands its tag to the host's
// action handler, which the list screen carries out.

#include <functional>
#include <vector>

#include <QMenu>

class QAction;
class QWidget;

namespace pel::filings::healthnotices::forms {

class TExportMenu4 : public QMenu {
 public:
  // `client` and `state_out` choose what is placed (the company among the
  // client companies, the period after its computation).
  TExportMenu4(QWidget* parent, bool client, bool state_out, std::function<void(int tag)> action = {});

  QAction *PMenAktPom = nullptr, *PMenAktK = nullptr, *PMenPom1 = nullptr, *PMenMP = nullptr, *PMenSM = nullptr,
          *PMenOZ = nullptr, *PMenPom2 = nullptr, *PMenPom3 = nullptr, *PMenPom4 = nullptr, *PMenPom5 = nullptr,
          *PMenPom6 = nullptr, *PMenPom7 = nullptr, *PMenPS = nullptr, *PMenHM = nullptr, *PMenSoubeh = nullptr,
          *PMenHM2 = nullptr, *PMenHM3 = nullptr, *PMenHM4 = nullptr, *PMenHM5 = nullptr, *PMenHM7 = nullptr,
          *PMenHM9 = nullptr, *PMenHM10 = nullptr, *PMenHM11 = nullptr, *PMenHM12 = nullptr, *PMenP1 = nullptr,
          *PMenP2 = nullptr, *PMenP3 = nullptr, *PMenP4 = nullptr;
  // The three submenus, which send no tag.
  QMenu *PMenHM6 = nullptr, *PMenHM8 = nullptr, *PMenHM13 = nullptr;

  // Calls the action handler with the item's tag when one is bound.
  void ItemClick(int tag);
  // The items in the order the host places them into its pop-up menu.
  [[nodiscard]] const std::vector<QAction*>& Placed() const { return placed_; }

 private:
  std::function<void(int tag)> action_;
  std::vector<QAction*> placed_;
};

// Registers "TExportMenu4" for the grid form of the employee list; the
// company ID and the period's state decide the placement, the form's
// action handler receives the tags.
void RegisterEmployeeContextMenu();

}  // namespace pel::filings::healthnotices::forms
