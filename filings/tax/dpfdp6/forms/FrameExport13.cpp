/*
 * Builds the menu by walking the item table from ExportMenu13Items and hands each click to the
 * TExportMenu13 engine by the item's tag. The engine reaches the list screen, the form, the save
 * dialog and the protocol window through bindings alone. Each binding is settled once, in the
 * constructor: the caller's value wins, then the preset from the application context, then a
 * default made here. The registration function lets the grid frame factory create the menu by
 * name.
 */
#include "filings/tax/dpfdp6/forms/FrameExport13.h"

#include <QAction>
#include <QWidget>

#include <string>
#include <utility>

#include "base/app/AppContext.h"
#include "reports/incomeconfirmprintforms/IncomeConfirmationList.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::tax::dpfdp6 {

namespace {

bool AskSaveFile(QWidget* parent, std::string& name, std::string& folder, const std::string& extension) {
  return ui::AskSaveAs(parent, name, folder, extension);
}

}  // namespace

TFrameExport13::TFrameExport13(QWidget* parent, tableview::THrprik* form, TDpfdp6MenuBindings bindings)
    : QMenu(QStringLiteral("Export"), parent) {
  setObjectName(QStringLiteral("TExportMenu13"));
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TDpfdp6FormOpeners>();
  // The presets are copied, and an empty set stands in when the context holds none, so the merging
  // below needs no null checks.
  const TDpfdp6MenuBindings preset = openers != nullptr ? openers->export_menu_presets : TDpfdp6MenuBindings{};
  // Takes a preset only where the caller left a gap and the preset is filled; the defaults further
  // down rely on unset bindings still testing as false.
  const auto take = [](auto& mine, const auto& given) {
    if (!mine && given) mine = given;
  };
  take(bindings.data_hook, preset.data_hook);
  take(bindings.release_data, preset.release_data);
  take(bindings.row_action, preset.row_action);
  take(bindings.ask_output_file, preset.ask_output_file);
  take(bindings.show_protocol, preset.show_protocol);
  take(bindings.export_folder, preset.export_folder);
  take(bindings.company_name, preset.company_name);
  take(bindings.tax_office, preset.tax_office);
  take(bindings.open_url, preset.open_url);
  if (bindings.portal_host.empty()) bindings.portal_host = preset.portal_host;
  // The list screen is looked up at each call and not captured, because it may open or close
  // during the menu's life; without a screen the result is null.
  if (!bindings.data_hook)
    bindings.data_hook = [](int choice) -> tableview::TExtTableIndexFilter* {
      reports::TPotZdPKovraRoluj* screen = reports::IncomeConfirmationListScreen();
      return screen != nullptr ? screen->GetExportData(choice) : nullptr;
    };
  if (!bindings.release_data)
    bindings.release_data = [] {
      if (reports::TPotZdPKovraRoluj* screen = reports::IncomeConfirmationListScreen())
        screen->FreeChosenConfirmations();
    };
  // Reads FOnExecuteAction only at the click, so a handler set after the menu was built still
  // counts. With a null form the binding stays unset.
  if (!bindings.row_action && form != nullptr)
    bindings.row_action = [form](int tag) {
      // The confirmations' own screen cancels and restores nothing: its
      // actions 3 and 4 are prints, which these items must not start.
      const reports::TPotZdPKovraRoluj* confirmations = reports::IncomeConfirmationListScreen();
      if (confirmations != nullptr && static_cast<const tableview::THrprik*>(confirmations->Form.get()) == form) return;
      if (form->FOnExecuteAction) form->FOnExecuteAction(tag);
    };
  if (!bindings.ask_output_file)
    bindings.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      return AskSaveFile(this, name, folder, extension);
    };
  if (!bindings.show_protocol)
    bindings.show_protocol = [this](const core::TExtInfotext& protocol) { ShowProtocol(protocol); };
  engine_ = std::make_unique<TExportMenu13>(std::move(bindings));

  for (const TExportMenu13Item& item : ExportMenu13Items()) {
    const std::string place = item.place;
    const int tag = item.tag;
    if (place == "menu") {
      MenXML = addMenu(QString::fromUtf8(item.caption));
      MenXML->setObjectName(QString::fromLatin1(item.name));
      MenXML->menuAction()->setObjectName(QString::fromLatin1(item.name));
      MenXML->menuAction()->setData(tag);
      Items.push_back(MenXML->menuAction());
      continue;
    }
    // An "xml" item goes into the submenu only if the "menu" entry came earlier in the table;
    // otherwise it lands in this menu.
    QMenu* owner = place == "xml" && MenXML != nullptr ? MenXML : this;
    auto* action = new QAction(QString::fromUtf8(item.caption), owner);
    action->setObjectName(QString::fromLatin1(item.name));
    action->setData(tag);
    if (item.hint[0] != '\0') {
      action->setToolTip(QString::fromUtf8(item.hint));
      action->setStatusTip(QString::fromUtf8(item.hint));
    }
    // A caption of "-" makes a separator with no click handler. Other items capture their tag by
    // value, as the loop variable is gone when they are clicked.
    if (std::string(item.caption) == "-") action->setSeparator(true);
    else connect(action, &QAction::triggered, this, [this, tag] { engine_->Click(tag); });
    // The items outside the XML submenu stand in the form's own menus.
    if (place != "xml") action->setProperty(tableview::kMenuEntryPlace, item.place);
    owner->addAction(action);
    Items.push_back(action);
  }
}

TFrameExport13::~TFrameExport13() = default;

void TFrameExport13::ShowProtocol(const core::TExtInfotext& protocol) {
  if (window_ == nullptr) {
    window_ = new ui::TInfotextForm(this);
    window_->setObjectName(QStringLiteral("Dpfdp6Protocol"));
    window_->KeepTextOnClose();
  }
  // The protocol comes in whole, earlier runs included, so the window is emptied first. After two
  // runs of 10 lines it holds 20; without the clearing it would show 30.
  window_->Clear();
  for (const core::TDisplayLine& line : protocol.DisplayLines()) window_->AppendStyled(line.text, line.style);
  window_->show();
  window_->raise();
}

void RegisterDpfdp6ExportMenu() {
  tableview::TGridFrameFactory::Instance().Register("TExportMenu13", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TFrameExport13(r.form, r.form);
  });
}

}  // namespace pel::filings::tax::dpfdp6
