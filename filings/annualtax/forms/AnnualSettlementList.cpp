/*
 * Shows the annual tax settlements in a grid and lets the user edit a record or compute and
 * transfer the refunds. The registered opener for the form creates the screen in the current
 * context's state, binds the buttons, declares the columns, builds the form and runs it modally;
 * the closing function then frees the screen and reports whether it is to be reopened. Cell texts
 * are made on demand from one column table, which also drives the declaration of the columns. The
 * settlement records belong to the data view, while the refunds are a copy read back from the
 * refund file after each computation.
 */
#include "filings/annualtax/forms/AnnualSettlementList.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "filings/annualtax/forms/RZDForm.h"
#include "mainwindow/frames/FrameKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::filings {

namespace {

namespace fs = std::filesystem;

// One per application context. created_params notes that no company parameters existed when the
// list was opened, so closing resets those made since then and leaves alone those that were there
// before.
struct TSettlementState {
  std::unique_ptr<TabRZDKovraRoluj> screen;
  bool created_params = false;
};

TSettlementState& State() { return pel::base::CurrentAppContext().LayerState<TSettlementState>(); }

// Where each column's item lies in the settlement record.
// A number of any width, a date or a composed name, each read by its item.
enum class TCell { Number, Date, Name };
// The item number does double duty: it is the column's number in the grid and the key of the value
// in the record. kind picks the reader, so it must fit the type of that item.
struct TColumn {
  int item;
  const char* long_caption;
  const char* caption;
  int width;
  const char* mask;
  int max_length;
  std::uint8_t format;
  const char* second_name;
  TCell kind;
};

// The order here is the order in the grid. GetCellText takes the entry by column index, so the
// columns have to be declared from this same table without gaps.
constexpr TColumn kColumns[] = {
    {9503, "Útvar", "Útvar", 60, "!999990", 7, 0, "NUT01", TCell::Number},
    {9502, "Osobní Číslo", "Os.Číslo", 60, "!999990", 7, 0, "Y1a", TCell::Number},
    {10146, "Příjmení a jméno", "Příjmení a Jméno", 140, "!Cccccccccccccccccccccccccccc", 29, 1, "", TCell::Name},
    {9501, "Identifikátor zaměstnance", "Id Zam.", 60, "!999990", 7, 0, "Y1a", TCell::Number},
    {9576, "Výúčtování daně - vratka", "Vratka daň", 90, "!9999999990", 11, 0, "", TCell::Number},
    {9575, "Výúčtování bonusu - vratka", "Vratka bonus", 90, "!9999999990", 11, 0, "", TCell::Number},
    {9573, "Datum a nástupu 8a", "Nástup", 95, "!9999999990", 11, 6, "", TCell::Date},
    {9512, "Datum výstupu", "Výstup", 95, "!9999999990", 11, 6, "", TCell::Date},
    {9550, "Měsíc zpracování RZD (01-03)...odešle se do JMHZ", "Měsíc zprac.", 42, "!90", 3, 0, "", TCell::Number},
    {9574, "Výpočtová skupina zaměstnanců", "Výp.sk.", 90, "!999999990", 10, 0, "1", TCell::Number},
    {9540, "Zaměstnanec požádal o provedení ročního zúčtování v měsíci", "Měs.žád.RZD.", 45, "!0", 2, 0, "", TCell::Number},
    {9508, "Provést zúčtovatování roční daně", "Zúčt.", 35, "!0", 2, 0, "", TCell::Number},
    {9572, "Roční zúčtovatování daně bylo zkontrolováno (nastavuje si uživatel)", "Zkontr.", 35, "!0", 2, 0, "", TCell::Number},
};

// Empty or impossible dates give an empty text and never reach UnpackDate. Day and month are
// padded to two digits, as in "05.03.2025"; the exit check in CellText searches this exact form.
std::string DateText(core::TYPDATUM date) {
  if (core::IsEmptyDate(date) || !core::IsValidCalendarDate(date)) return {};
  int d = 0, m = 0, y = 0;
  core::UnpackDate(date, d, m, y);
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return two(d) + "." + two(m) + "." + std::to_string(y);
}

std::string CellText(const payrolldata::Type_RZD_obj& r, const TColumn& c) {
  switch (c.kind) {
    case TCell::Name: return r.ComposedItem(c.item);
    case TCell::Number: return std::to_string(payrolldata::RzdItemInteger(r, c.item));
    case TCell::Date: {
      const core::TYPDATUM date = payrolldata::RzdItemDate(r, c.item);
      if (c.item != 9512) return DateText(date);
      // Only an exit in the settled year (or at its very end) is shown, as
      // the last day of the employment.
      const std::string stored = DateText(date);
      // The stored exit is the day after the last day of employment. 01.07.2025 is shown as
      // 30.06.2025 and 01.01.2026 as 31.12.2025, while 15.03.2024 gives an empty cell. An empty
      // date matches neither text and stays empty too.
      if (stored.find("2025") == std::string::npos && stored.find("01.01.2026") == std::string::npos) return {};
      return DateText(core::DayBefore(date));
    }
  }
  return {};
}

// The panel's buttons this screen answers so far.
std::unique_ptr<mainwindow::TFFuncNastav> MakeFrameSettings(TabRZDKovraRoluj& s) {
  // The handlers hold the screen by reference, so these settings must not outlive it; the opener
  // stores them in the screen's own FrameSettings.
  auto settings = std::make_unique<mainwindow::TFFuncNastav>();
  settings->Actions[1] = [&s](QObject*) { s.EditCurrentSettlement(); };
  settings->Actions[7] = [&s](QObject*) { s.TransferRefunds(); };
  // Mode 3 switches the filter on and each other mode switches it off.
  settings->CheckedOnly = [&s](QObject*, int mode) { s.ApplyCheckedFilter(mode == 3); };
  if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TAnnualSettlementListOpeners>();
      openers != nullptr && openers->add_actions)
    openers->add_actions(*settings, s);
  return settings;
}

}  // namespace

TabRZDKovraRoluj::TabRZDKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)) {
  if (DataObject == nullptr) throw std::runtime_error("no data view for the settlement list");
  if (!DataObject->LoadTaxSettlements(-1)) throw std::runtime_error("the settlements cannot be read");
  // A borrowed pointer: DataObject owns the list, so it is valid as long as the data view keeps
  // it.
  settlements_ = DataObject->TaxSettlements();
  if (settlements_ == nullptr) throw std::runtime_error("no settlement list");
  (void)settlements_->RecomputeAll();
  // The count is asked anew at each call, so a taxpayer added later is included without setting
  // RowSource again.
  RowSource = [this] { return settlements_->Count(); };
}

// The form holds a raw pointer to FrameSettings and gets its texts from this class. It is freed
// here, while the members and the overridden GetCellText still exist; the base destructor would be
// too late.
TabRZDKovraRoluj::~TabRZDKovraRoluj() { FreeForm(); }

void TabRZDKovraRoluj::DeclareColumns() {
  for (const TColumn& c : kColumns) {
    const bool employee = c.item == 9503 || c.item == 9502 || c.item == 9501;
    // 9503 is tested first because it is an employee column as well; the other two employee
    // columns get 6 and the remaining ones 228.
    const std::uint8_t group = c.item == 9503 ? 15 : employee ? 6 : 228;
    AddColumn(ui::TSloupecRol::CreateNumbered(c.item, c.caption, c.mask, c.width, c.item == 10146 ? 0 : 1, c.item,
                                              c.format, c.max_length, false, employee ? 1 : 0, group, nullptr,
                                              c.long_caption, c.second_name, nullptr, false, false, 0));
  }
}

void TabRZDKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    // An index outside the list or the column table gives an empty text, not an error.
    if (row < 0 || row >= settlements_->Count() || col < 0 || col >= static_cast<int>(std::size(kColumns))) return;
    const TColumn& c = kColumns[static_cast<std::size_t>(col)];
    text = core::TrimSpaces(CellText(*settlements_->GetItem(row), c));
    // A processing month of 0 is shown as an empty cell; the other number columns do show their
    // zeros.
    if (c.item == 9550 && text == "0") text.clear();
    // With only the checked rows shown, a taxpayer whose personal number
    // carries no check mark stays out of the grid.
    if (c.item == 9502 && GetDetailFrameOption() && Form && !Form->ZjistiZdaMaCTrueZalozku(text)) {
      if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
      InvalidRows->push_back(std::to_string(row));
    }
  } catch (const std::exception&) {
    // One unreadable record leaves an empty cell, and the rest of the grid can still be drawn.
    text.clear();
  }
}

bool TabRZDKovraRoluj::ComputeSettlements() {
  // Cleared before anything can fail, so that after a false result no refunds of an earlier run
  // remain.
  refunds_.clear();
  const std::string path = settlements_->RefundFilePath();
  try {
    std::error_code ec;
    const std::string on_disk = platform::resolve_path_case(path);
    // The old refund file must be gone before the run, otherwise its contents could be read back
    // below as new results. A file that does not exist is no obstacle; one that cannot be deleted
    // ends the computation.
    if (!path.empty() && fs::exists(on_disk, ec) && !fs::remove(on_disk, ec)) {
      core::ShowInfoBox("Chyba při výpočtu ročního zúčtování - nelze smazat soubor : \n\r" + path, 'W');
      return false;
    }
    if (!settlements_->RunReconciliation(false)) {
      core::ShowInfoBox("Výpočet neproveden.", 'W');
      return false;
    }
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba při výpočtu ročního zúčtování : ") + e.what(), 'W');
    return false;
  } catch (...) {
    core::ShowInfoBox("Chyba při výpočtu ročního zúčtování.", 'W');
    return false;
  }
  // The path is resolved again because the file found before was deleted. A refund file that
  // cannot be read still counts as success, with an empty list of refunds.
  if (!payrolldata::ReadRefundFile(platform::resolve_path_case(path), refunds_)) refunds_.clear();
  return true;
}

void TabRZDKovraRoluj::EditCurrentSettlement() {
  try {
    EditSettlementAtCurrentRow();
  } catch (const std::exception&) {
    // The list stays open on what it showed; the user may try again.
    core::ShowInfoBox("Interní chyba v načtení dat", 'W');
  }
}

void TabRZDKovraRoluj::EditSettlementAtCurrentRow() {
  const int current = GetCurrentRowRecordIndex();
  // A row that stands for no record (the header, a filtered-out record) opens nothing.
  if (current < 0 || current >= settlements_->Count()) return;
  std::vector<int> rows;
  if (const auto texts = RowRecordIndexList()) {
    // The header row first; then the records in the grid's order.
    for (std::size_t i = 1; i < texts->size(); ++i) {
      const int index = std::atoi((*texts)[i].c_str());
      if (index >= 0 && index < settlements_->Count()) rows.push_back(index);
    }
  }
  // The editor answers with the indices of the records it saved, and just those rows are drawn
  // again; an empty answer leaves the grid as it is.
  const std::vector<int> saved = ShowAnnualSettlementEditor(
      *settlements_, rows, current,
      // The editor's "Dokumenty": the shown employee's folder.
      [this](int id) {
        if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TAnnualSettlementListOpeners>();
            openers != nullptr && openers->open_documents)
          openers->open_documents(*this, id > 0 ? id : -1);
      },
      Form ? Form.get() : nullptr);
  if (saved.empty()) return;
  tableview::TRolTexts changed;
  for (int index : saved) changed.push_back(std::to_string(index));
  RefreshRowsByRecordIndex(changed);
}

void TabRZDKovraRoluj::ApplyCheckedFilter(bool on) {
  // The option is set before the refresh because GetCellText reads it while deciding which rows
  // stay out.
  SetDetailFrameOption(on);
  Refresh();
  RepaintGrid();
}

void TabRZDKovraRoluj::TransferRefunds() {
  // ComputeSettlements has already told the user why it failed, so nothing is added here. A
  // successful transfer shows no message either; a count of 0 or less does.
  if (!ComputeSettlements()) return;
  try {
    if (payrolldata::TransferPeriodRefunds() <= 0) core::ShowInfoBox("Přenos neproveden.", 'W');
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba při přenosu vratek do souboru srážek: ") + e.what(), 'W');
  }
}

void OpenAnnualSettlementList(const std::string& table_code, const std::string& parameter,
                              tableview::TExtTableIndexFilter* filter, int mode) {
  TSettlementState& st = State();
  st.screen.reset();
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    // An empty file left by a failed start is no settlement list: it goes,
    // so that the list makes a new one with its label.
    const std::string file = platform::resolve_path_case(sp->GetTaxReconciliationDir() + "RZ25RD.DTA");
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) == 0 && !fs::remove(file, ec)) {
      core::ShowInfoBox("Chyba při mazání nulového souboru ročního zúčtovaní. Kontaktujte naši firmu.", 'E');
      return;
    }
  }
  // This has to be noted before the screen is built, since building it may create the company
  // parameters.
  st.created_params = params::CompanyParamsOrNull() == nullptr;
  if (!tableview::CreateScreen(
          kAnnualSettlementTitle, [&] { st.screen = std::make_unique<TabRZDKovraRoluj>(filter); },
          [&] { st.screen.reset(); })) {
    // No screen to close: the parameters made for it go now.
    if (st.created_params) params::ResetCompanyParams();
    st.created_params = false;
    return;
  }
  TabRZDKovraRoluj& s = *st.screen;
  // The settings and the columns are complete before BuildForm, which takes a plain pointer to the
  // settings; the screen keeps them alive.
  s.FrameSettings = std::make_unique<core::TParamFramu>();
  s.FrameSettings->AddSettings(nullptr, nullptr, nullptr, nullptr, MakeFrameSettings(s), nullptr, nullptr);
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  const tableview::TFrameOptions frames{1, 1, 1, 0, 10, 0};
  s.BuildForm(table_code, "Kovradesk", kAnnualSettlementTitle, false, s.RowSource(), false, false, true, 1, 1,
              parameter, mode, nullptr, frames, s.FrameSettings.get(), kAnnualSettlementHelpContext, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->PridejExpMenuTyp3();
  }
  (void)s.ShowModalAndSave();
}

bool CloseAnnualSettlementList() {
  TSettlementState& st = State();
  // With no open screen the answer is false, so the opener below can call this after a failed
  // start as well. Otherwise the screen goes first and the parameters after it.
  if (!st.screen) return false;
  const bool again = tableview::CloseScreen(st.screen);
  if (st.created_params) params::ResetCompanyParams();
  st.created_params = false;
  return again;
}

TabRZDKovraRoluj* AnnualSettlementListScreen() { return State().screen.get(); }

void RegisterAnnualSettlementList() {
  tableview::RegisterTableFormOpener(kAnnualSettlementForm, [](const tableview::TTableFormCall& c) {
    // An exception must not leave a half-built screen in the context's state: it is closed, then
    // the exception goes on to the dispatcher.
    try {
      OpenAnnualSettlementList(c.table_code, c.parameter, c.filter, c.mode);
    } catch (...) {
      (void)CloseAnnualSettlementList();
      throw;
    }
    return CloseAnnualSettlementList();
  });
}

}  // namespace pel::filings
