/*
 * Builds the employee pop-up menu of a grid form and routes its clicks to that form as numeric
 * tags. The constructor first creates the entries, then places a selection of them according to
 * two switches, `client` and `state_out`. Both are read from the company parameters when the grid
 * frame factory creates the menu. A click passes its tag through ItemClick to the callback, which
 * hands it to the form's action handler.
 */
#include "filings/healthnotices/forms/EmployeeContextMenu.h"

#include <QAction>
#include <QKeySequence>

#include <string_view>
#include <utility>

#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::healthnotices::forms {

// Entries are created whether or not they are placed, so every field is set; those left out stay
// children of the menu and are freed with it. By the switches the top level has 15 entries with
// neither set, 12 with `state_out` alone, 18 with `client` alone and 15 with both.
TExportMenu4::TExportMenu4(QWidget* parent, bool client, bool state_out, std::function<void(int)> action)
    : QMenu(parent), action_(std::move(action)) {
  setObjectName(QStringLiteral("TExportMenu4"));
  // Takes the member by reference, so one call both creates the action and fills the field.
  const auto item = [this](QAction*& field, const char* name, const char* caption, const char* hint, int tag,
                           const char* shortcut) {
    field = new QAction(QString::fromUtf8(caption), this);
    field->setObjectName(QString::fromLatin1(name));
    field->setData(tag);
    // Without a hint no tooltip is set, and Qt then falls back to the action's own text.
    if (hint[0] != '\0') {
      field->setToolTip(QString::fromUtf8(hint));
      field->setStatusTip(QString::fromUtf8(hint));
    }
    if (shortcut[0] != '\0') field->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // A caption of "-" makes a separator, which is never connected. Separators can therefore share
    // a tag, as several do with 20, without it reaching the callback.
    if (std::string_view(caption) == "-") {
      field->setSeparator(true);
    } else {
      // The tag alone tells entries apart for the receiver: "Aktuálního zaměstnance" appears
      // twice, as 108 and as 122.
      connect(field, &QAction::triggered, this, [this, tag] { ItemClick(tag); });
    }
  };
  // A submenu's heading gets its tag and name on its menu action, which is what is placed later,
  // but it is not connected: only the entries inside report a click.
  const auto submenu = [this](QMenu*& field, const char* name, const char* caption, const char* hint, int tag) {
    field = new QMenu(QString::fromUtf8(caption), this);
    field->setObjectName(QString::fromLatin1(name));
    field->menuAction()->setData(tag);
    field->menuAction()->setObjectName(QString::fromLatin1(name));
    field->setToolTip(QString::fromUtf8(hint));
  };
  item(PMenAktPom, "PMenAktPom", "-", "", 30, "");
  item(PMenAktK, "PMenAktK", "Kmenová data", "", 6, "");
  item(PMenPom1, "PMenPom1", "-", "", 20, "");
  item(PMenMP, "PMenMP", "Mzdové položky", "", 2, "");
  item(PMenSM, "PMenSM", "Srážky ze mzdy", "", 3, "");
  item(PMenOZ, "PMenOZ", "Odchylky od ZFPD", "Odchylky od základního fondu pracovní doby", 4, "");
  item(PMenPom2, "PMenPom2", "-", "", 20, "");
  item(PMenSoubeh, "PMenSoubeh", "Vyměnit souběh za hlavní prac. poměr",
       "Případný souběh přenastaví jako hlavní pracovní poměr", 115, "");
  item(PMenPom5, "PMenPom5", "-", "", 20, "");
  item(PMenPS, "PMenPS", "Personální data", "", 5, "");
  item(PMenHM, "PMenHM", "Pomocný &výpočet zjištění hrubé mzdy z. čisté",
       "Pomocný výpočet hrubé mzdy podle předpokládané čisté.", 7, "Ctrl+Alt+V");
  item(PMenPom3, "PMenPom3", "-", "", 20, "");
  item(PMenHM2, "PMenHM2", "Aktuálního zaměstnance", "Pomocný výpočet za aktuálního zaměstnance.", 108, "Ctrl+F8");
  item(PMenHM3, "PMenHM3", "Vybraných zaměstnanců", "Pomocný výpočet vybraných zaměstnanců.  ", 109, "Ctrl+F9");
  item(PMenHM12, "PMenHM12", "Zatrhlých zaměstnanců(záložky tabulky)",
       "Pomocný výpočet zatrhlých zaměstnanců (mají zatrženou záložku tabulky).", 120, "");
  item(PMenHM4, "PMenHM4", "Všech zaměstnanců (kompletní výpočet)    ", "Celkový výpočet všech zaměstnanců.", 110,
       "Ctrl+F7");
  item(PMenHM5, "PMenHM5", "Zpět před výpočet", "Návrat zpět před výpočet.", 111, "Ctrl+Alt+F7");
  item(PMenPom4, "PMenPom4", "-", "", 20, "");
  submenu(PMenHM6, "PMenHM6", "Sestavy", "Tiskové sestavy.", 112);
  item(PMenHM7, "PMenHM7", "Mzdový list za aktuálního zaměstnance (5.1)", "Sestava - mzdový list zaměstnance.", 113,
       "Ctrl+F2");
  submenu(PMenHM8, "PMenHM8", "Výpočet mezd", "Výpočet mezd.", 114);
  item(PMenHM9, "PMenHM9", "Mzdové položky aktuálního zaměstnance (4.3.1.1)  ", "Sestava - Mzdové položky zaměstnance.",
       116, "Ctrl+F5");
  item(PMenHM10, "PMenHM10", "Výplatní lístek - formulář aktuálního zaměstnance (4.1.2.1.2.1))   ",
       "Sestava - Výplatní lístek formulář za aktuálního zaměstnance.", 117, "Ctrl+F3");
  item(PMenHM11, "PMenHM11", "Výplatní lístek - čistý papír aktuálního zaměstnance (4.1.2.1.1.1.1))   ",
       "Sestava - Výplatní lístek na čistý papír za aktuálního zaměstnance.", 118, "Ctrl+F4");
  submenu(PMenHM13, "PMenHM13", "Export pro Vendrimo", "Export dat zaměstnanců do aplikace Vendrimo", 121);
  item(PMenP1, "PMenP1", "Aktuálního zaměstnance", "Export aktuálního zaměstnance.", 122, "");
  item(PMenP2, "PMenP2", "Vybraných zaměstnanců", "Export vybraných zaměstnanců.", 123, "");
  item(PMenP3, "PMenP3", "Zatrhlých zaměstnanců(záložky tabulky)",
       "Export zatrhlých zaměstnanců (mají zatrženou záložku tabulky).", 124, "");
  item(PMenP4, "PMenP4", "Všech zaměstnanců (kompletní)", "Export všech zaměstnanců.", 125, "");
  item(PMenPom6, "PMenPom6", "-", "", 126, "");
  item(PMenPom7, "PMenPom7", "-", "", 127, "");

  // The placement the grid form gives the items in its pop-up menu.
  placed_ = {PMenAktPom, PMenAktK, PMenPS, PMenPom1, PMenMP, PMenSM, PMenOZ, PMenPom2};
  // The export submenu comes with a separator on each side, so leaving it out leaves no doubled
  // lines.
  if (client) {
    PMenHM13->addActions({PMenP1, PMenP2, PMenP3, PMenP4});
    placed_.insert(placed_.end(), {PMenPom6, PMenHM13->menuAction(), PMenPom7});
  }
  if (!state_out) placed_.insert(placed_.end(), {PMenSoubeh, PMenPom5});
  PMenHM6->addAction(PMenHM7);
  // The submenu holds one entry without `state_out` and four with it.
  if (state_out) PMenHM6->addActions({PMenHM9, PMenHM10, PMenHM11});
  placed_.insert(placed_.end(), {PMenHM6->menuAction(), PMenPom4});
  // With `state_out` the calculation entries are not placed, and the step back stands after the
  // separator instead. An action that belongs to no widget does not answer its shortcut, so
  // Ctrl+F8, for example, stays inactive here.
  if (state_out) {
    placed_.insert(placed_.end(), {PMenPom3, PMenHM5});
  } else {
    PMenHM8->addActions({PMenHM2, PMenHM3, PMenHM12, PMenHM4});
    placed_.insert(placed_.end(), {PMenHM, PMenPom3, PMenHM8->menuAction()});
  }
  // The order of `placed_` is the order shown, not the order of creation. Only top-level entries
  // get the placement property; those inside submenus are reached through their parent.
  for (QAction* a : placed_) {
    a->setProperty(tableview::kMenuEntryPlace, "popup");
    addAction(a);
  }
}

// Calling an empty std::function would throw, so a menu built without a callback ignores clicks.
void TExportMenu4::ItemClick(int tag) {
  if (action_) action_(tag);
}

// Makes the menu available to the factory under the name "TExportMenu4"; it must run before a grid
// asks for that frame.
void RegisterEmployeeContextMenu() {
  tableview::TGridFrameFactory::Instance().Register("TExportMenu4", [](const tableview::TFrameRequest& r) -> QWidget* {
    params::TParam& company = params::CompanyParams();
    tableview::THrprik* form = r.form;
    return new TExportMenu4(r.form, params::IsClientIdSetC(company.GetCompanyId()), company.IsStateOut(),
                            [form](int tag) {
                              // The handler is looked up at each click, so it may be set or
                              // changed after the menu was created; without a form or handler the
                              // click does nothing.
                              if (form && form->FOnExecuteAction) form->FOnExecuteAction(tag);
                            });
  });
}

}  // namespace pel::filings::healthnotices::forms
