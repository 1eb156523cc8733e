#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"

#include <QInputDialog>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/healthnotices/ChangeNoticeBuilder.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::filings::healthnotices::forms {

namespace {

namespace pd = payrolldata;

// The form kind of the grid that brings the change-notice export menu.
constexpr int kHealthChangeGridMode = -8;
constexpr std::uint8_t kEmployeeGroup = 4;
constexpr std::uint8_t kInsurerGroup = 5;
constexpr std::uint8_t kCodeGroup = 6;
constexpr std::uint8_t kNoGroup = 228;
constexpr std::array<int, 7> kPrintOrder{111, 201, 205, 207, 209, 211, 213};

struct TChangeListState {
  std::unique_ptr<THzPnKovraRoluj> screen;
};

TChangeListState& HealthChangeListState() { return pel::base::CurrentAppContext().LayerState<TChangeListState>(); }

// What a choice from each pick list puts into the columns of its group,
// by the column's alias; the alias also tells which list a column picks
// from.
template <class Picked>
using PickFn = std::string (*)(Picked&);

constexpr auto kEmployeePicks = platform::MakeComputedItems<PickFn<master::Type_Kmen_obj>>({
    {"Y1a", [](master::Type_Kmen_obj& e) { return std::to_string(e.PersonalNumber()); }},
    {"Jmeno", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("Jmeno")); }},
    {"RodCis", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("STR_RodCisZPdleCzBL")); }},
    {"STR_RodneCisN", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("STR_RodCisZPdleCzBL")); }},
});

constexpr auto kInsurerPicks = platform::MakeComputedItems<PickFn<pd::Type_OdvodZdrPoj_obj>>({
    {"Poj", [](pd::Type_OdvodZdrPoj_obj& l) { return std::to_string(l.InsurerCode()); }},
    {"KodPojistovna", [](pd::Type_OdvodZdrPoj_obj& l) { return std::to_string(l.InsurerCode()); }},
    {"ZpZkr", [](pd::Type_OdvodZdrPoj_obj& l) { return l.InsurerShortName(); }},
});

constexpr auto kCodePicks = platform::MakeComputedItems<PickFn<pd::Type_HrOzZamS_obj>>({
    {"KodZmeny", [](pd::Type_HrOzZamS_obj& c) { return std::string(1, c.CodeLetter()); }},
    {"KodHOZ", [](pd::Type_HrOzZamS_obj& c) { return std::string(1, c.CodeLetter()); }},
    {"KodZmenyZkr", [](pd::Type_HrOzZamS_obj& c) { return c.ShortText(); }},
    {"ZkrHOZ", [](pd::Type_HrOzZamS_obj& c) { return c.ShortText(); }},
});

bool IsEmployeeAlias(const std::string& a) { return kEmployeePicks.Find(a) != nullptr; }
bool IsInsurerAlias(const std::string& a) { return kInsurerPicks.Find(a) != nullptr; }
bool IsCodeAlias(const std::string& a) { return kCodePicks.Find(a) != nullptr; }

// The text of a picked object of the table's kind for a column of its
// group; empty for a column of another group. False when the object is of
// another kind.
template <class Picked, class Table>
bool PickedText(core::TObject* object, const Table& picks, const std::string& alias, std::string& text) {
  auto* picked = dynamic_cast<Picked*>(object);
  if (picked == nullptr) return false;
  if (const auto* item = picks.Find(alias)) text = item->fn(*picked);
  return true;
}

std::string TrimmedItemText(records::Type_Data_obj& o, const char* key) {
  std::string text;
  double value = 0;
  (void)o.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

std::int32_t YmdNumber(const core::TYPDATUM& d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string DotText(std::int32_t ymd) {
  return TwoDigits(ymd % 100) + "." + TwoDigits(ymd / 100 % 100) + "." + std::to_string(ymd / 10000);
}

pd::Type_HlaseniZmen_obj* NoticeOf(core::TObject* item) { return dynamic_cast<pd::Type_HlaseniZmen_obj*>(item); }

int InsurerOf(core::TObject* item) {
  const pd::Type_HlaseniZmen_obj* n = NoticeOf(item);
  return n ? n->Record().Poj : -1;
}

}  // namespace

// ---- the pure rules ------------------------------------------------------------------------

TPayDateWindow PayDateWindow(int pay_day, int month, int year) {
  TPayDateWindow w;
  if (pay_day < 1 || pay_day > 31 || month < 1 || month > 12) return w;
  const int prev_month = month == 1 ? 12 : month - 1;
  const int prev_year = month == 1 ? year - 1 : year;
  const int start_day = std::min(pay_day, core::DaysInMonthOfYear(prev_year, prev_month));
  // The day before this month's pay day, which may lie in the month before.
  int end_day = std::min(pay_day, core::DaysInMonthOfYear(year, month)) - 1;
  int end_month = month, end_year = year;
  if (end_day == 0) {
    end_month = prev_month;
    end_year = prev_year;
    end_day = core::DaysInMonthOfYear(prev_year, prev_month);
  }
  w.start = prev_year * 10000 + prev_month * 100 + start_day;
  w.end = end_year * 10000 + end_month * 100 + end_day;
  w.default_months = std::to_string(prev_month) + "," + std::to_string(end_month);
  return w;
}

std::string PayDateChoiceText(const TPayDateWindow& window) {
  if (window.start == 0) return "Výstup mezi termíny výplat (!!! Není zadán..nic nevybere !!! )";
  return "Výstup mezi termíny výplat (" + DotText(window.start) + "-" + DotText(window.end) + ")";
}

TMonthAnswer ParseMonthAnswer(const std::string& answer) {
  TMonthAnswer out;
  std::string text = core::TrimSpaces(answer);
  const std::size_t first = text.find_first_not_of(',');
  if (first == std::string::npos) return out;
  text = text.substr(first, text.find_last_not_of(',') - first + 1);
  const auto warn = [&](const std::string& tail) {
    out.months.clear();
    out.warning = "Zadaný výběr \"" + text + "\" je nesprávný" + tail;
    return out;
  };
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    std::string item = core::TrimSpaces(text.substr(at, comma - at));
    if (item.size() < 2) item.insert(0, 2 - item.size(), '0');
    item = item.substr(0, 2);
    if (!std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return warn(", zadejte prosím znovu");
    const int month = std::stoi(item);
    if (month < 1 || month > 12) return warn("(měsíc " + std::to_string(month) + "), zadejte prosím znovu");
    out.months.push_back(item);
    at = comma + 1;
  }
  return out;
}

int EffectiveDisplayMode(int parameter, int variant_code) {
  if (parameter == 0 && (variant_code == 40 || variant_code == 42)) return 2;
  return parameter;
}

// ---- the screen ----------------------------------------------------------------------------

namespace {

// The choice and the month question through the context's openers, else
// the screen's own dialogs.
int ChooseItem(const THealthNoticeFormOpeners* openers, const std::vector<std::string>& items, int start) {
  if (openers != nullptr && openers->choose) return openers->choose(items, start);
  return ui::ShowSelectionDialog(items, start, "Výběr položek", " ") - 1;
}

std::optional<std::string> AskMonthsOf(const THealthNoticeFormOpeners* openers, const std::string& proposed) {
  if (openers != nullptr && openers->ask_months) return openers->ask_months(proposed);
  bool ok = false;
  const QString text = QInputDialog::getText(
      nullptr, QString::fromUtf8("Výběr měsíců pro výstup"),
      QString::fromUtf8("Zapište měsíce a oddělte čárkou(např.: 1,10,11 nebo 01,5,11)"), QLineEdit::Normal,
      QString::fromStdString(proposed), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace

THzPnKovraRoluj::THzPnKovraRoluj(tableview::TExtTableIndexFilter* data, int display_mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)) {
  if (DataObject == nullptr) throw std::runtime_error("no employee list for the change notices");
  params::TParam& company = params::CompanyParams();
  display_mode_ = EffectiveDisplayMode(display_mode, company.GetCustomVariantCode());
  const int year = company.GetYear(), month = company.GetMonth();
  window_ = PayDateWindow(company.ItemInteger("P031"), month, year);
  print_choices_ = {"Všechny", "Vybrané (označené)", "Dle termínu výplat a výstupu v měsíci"};
  sub_choices_ = {"Výstup ve vybraných měsících", PayDateChoiceText(window_)};

  // Read anew at each opening, and whole: a list that cannot be read is not
  // shown, so that no save can write a part of it over the file.
  auto list = std::make_unique<pd::TExtObjectListHlaseniZmen>(year);
  if (list->Load(nullptr) != core::LoadResult::Loaded) throw tableview::TOpeningDeclined();
  DataObject->EOLHlaseniZmen = std::move(list);
  complete_ = DataObject->LoadChangeNotices(year, false, {}, false, -1);
  list_ = DataObject->EOLHlaseniZmen.get();

  if (display_mode_ == 2 || display_mode_ == 3) {
    const bool keep_this_month = display_mode_ == 2;
    for (int i = list_->Count() - 1; i >= 0; --i) {
      const pd::TWVetaHlaseniZmen& r = list_->RecordAt(i)->Record();
      const bool this_month = r.DatZmeny.MES == month && r.DatZmeny.ROK == year;
      if (this_month == keep_this_month) continue;
      set_aside_.insert(set_aside_.begin(), r);
      list_->Delete(i);
    }
  }
  if (!complete_) core::ShowInfoBox(kIncompleteLoad, 'I');
  RowSource = [this] { return list_->CountOf(list_->PrectiIndexOL()); };
  PickIndexObjects = true;
  // A save writes grid row k into notice k: the rows open in the list's order.
  SortOnOpen = false;
  if (complete_) BuildPickLists();
}

THzPnKovraRoluj::~THzPnKovraRoluj() {
  FreeForm();
  while (chosen_made_ > 0) DropChosenNotices();
}

void THzPnKovraRoluj::BuildPickLists() {
  pick_lists_ = true;
  if (DataObject->EOLKmen) {
    for (int i = 0; i < DataObject->EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = DataObject->EOLKmen->RecordAt(i);
      if (e == nullptr) continue;
      const std::string number = std::to_string(e->PersonalNumber());
      const std::string name = core::TrimSpaces(e->ItemText("Jmeno"));
      numbers_.push_back(number + " [" + name + " St.(" + std::to_string(e->WorkStatus()) + ")]");
      names_.push_back(name);
      birth_numbers_.push_back(core::TrimSpaces(e->ItemText("STR_RodneCisN")));
      employees_.push_back(e);
    }
  }
  if (DataObject->EOLOdvodZdrPoj) {
    for (int i = 0; i < DataObject->EOLOdvodZdrPoj->Count(); ++i) {
      pd::Type_OdvodZdrPoj_obj* levy = DataObject->EOLOdvodZdrPoj->RecordAt(i);
      if (levy == nullptr) continue;
      insurer_codes_.push_back(std::to_string(levy->InsurerCode()));
      insurer_names_.push_back(levy->InsurerShortName());
      insurers_.push_back(levy);
    }
  }
  if (DataObject->OLHrOzZamS) {
    for (int i = 0; i < DataObject->OLHrOzZamS->Count(); ++i) {
      pd::Type_HrOzZamS_obj* code = DataObject->OLHrOzZamS->ItemAt(i);
      change_codes_.push_back(std::string(1, code->CodeLetter()));
      change_texts_.push_back(code->ShortText());
    }
  }
  employee_group_ = {"Y1a", "Jmeno", "STR_RodneCisN"};
  insurer_group_ = {"ZpZkr", "KodPojistovna"};
  code_group_ = {"KodHOZ", "ZkrHOZ"};
}

void THzPnKovraRoluj::DeclareColumns() {
  const bool lists = pick_lists_;
  const auto column = [&](const char* ident, const char* field, const char* caption, const char* long_caption,
                          const char* mask, int max_length, int width, std::uint8_t align, bool editable,
                          const ui::TStringList* values, const ui::TStringList* group, std::uint8_t unit,
                          int pick_width) {
    const ui::TStringList* shown = lists ? values : nullptr;
    const bool grouped = shown != nullptr && group != nullptr;
    auto c = ui::TSloupecRol::Create(ident, caption, mask, width, align, field, align == 1 ? 0 : 1, max_length,
                                     editable, shown ? 1 : 0, grouped ? unit : kNoGroup, shown, long_caption,
                                     grouped ? field : "", grouped ? group : nullptr, false, false);
    c->PickListWidth = pick_width;
    AddColumn(std::move(c));
  };
  column("Y1a", "Y1a", "Os.Číslo", "Osobní Číslo", "!999990", 7, 80, 1, true, &numbers_, &employee_group_,
         kEmployeeGroup, 130);
  column("Jmeno", "Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", "!Cccccccccccccccccccccccccccc", 29,
         140, 0, true, &names_, &employee_group_, kEmployeeGroup, 70);
  column("RodCis", "STR_RodneCisN", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 11, 40, 0, complete_,
         &birth_numbers_, &employee_group_, kEmployeeGroup, 0);
  column("Poj", "KodPojistovna", "Kód z.p.", "Kód zdravotní pojišťovny", "!0000", 4, 60, 1, true, &insurer_codes_,
         &insurer_group_, kInsurerGroup, 0);
  column("ZpZkr", "ZpZkr", "Zkratka", "Zkratka zdravotní pojišťovny", "!ccccccccccccccccccc", 8, 80, 0, true,
         &insurer_names_, &insurer_group_, kInsurerGroup, 0);
  column("KodZmeny", "KodHOZ", "Kód změny", "Kód změny", "!Cc", 2, 70, 0, complete_, &change_codes_, &code_group_,
         kCodeGroup, 0);
  column("RevDatZm", "RevDatZm", "Dat.změny", "Datum změny rrrr.mm.dd", "!0000/09/09;1; ", 11, 90, 0, true, nullptr,
         nullptr, kNoGroup, 0);
  column("KodZmenyZkr", "ZkrHOZ", "Popis kódu změny", "Popis kódu změny", "!Ccccccccccccccccccccccccccccccccccc", 36,
         90, 0, true, &change_texts_, &code_group_, kCodeGroup, 0);
}

void THzPnKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const int current = list_->PrectiIndexOL();
  if (row < 0 || row >= list_->CountOf(current) || col < 0 || col >= Columns.Count()) return;
  pd::Type_HlaseniZmen_obj* n = list_->RecordAt(row, current);
  if (n == nullptr) return;
  text = TrimmedItemText(*n, Columns.Items(col)->Ident.c_str());
}

std::string THzPnKovraRoluj::Cell(const std::string& ident, int grid_row) {
  const int col = Form ? ColumnIndexByName(ident) + 1 : -1;
  return col > 0 ? core::TrimSpaces(Form->Stringgrid->GetCells(col, grid_row)) : std::string();
}

void THzPnKovraRoluj::SetCell(const std::string& ident, int grid_row, const std::string& text) {
  const int col = Form ? ColumnIndexByName(ident) + 1 : -1;
  if (col > 0) SetGridCellText(grid_row, col, text);
}

master::Type_Kmen_obj* THzPnKovraRoluj::EmployeeOfNumber(const std::string& text) const {
  int code = 0;
  const std::string t = core::TrimSpaces(text);
  if (t.empty() || !DataObject->EOLKmen) return nullptr;
  std::int32_t number = 0;
  try {
    number = core::ValInt(t, code);
  } catch (const core::RangeError&) {
    return nullptr;
  }
  if (code != 0 || number <= 0) return nullptr;
  return DataObject->EOLKmen->FindByPersonalNumber(number);
}

std::string THzPnKovraRoluj::InsurerShortName(int code) const {
  if (!DataObject->EOLOdvodZdrPoj || code < 0 || code > 0xFFFF) return {};
  const pd::Type_OdvodZdrPoj_obj* levy = DataObject->EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(code));
  return levy ? levy->InsurerShortName() : std::string();
}

void THzPnKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                                      const std::string& alias, std::string& text,
                                      const tableview::TRolTexts& col_texts, const tableview::TRolTexts& row_texts) {
  TKovraRol::CheckEditedCell(col, row, show_messages, message, accepted, alias, text, col_texts, row_texts);
  if (!accepted) return;
  if (alias == "RevDatZm") {
    core::TYPDATUM d{};
    if (!core::YmdDotTextToDate(core::TrimSpaces(text), false, d)) {
      accepted = false;
      message = kBadChangeDate;
      if (show_messages) core::ShowInfoBox(message, 'W');
    }
    return;
  }
  if (alias == "KodZmeny") {
    text = core::utf8_upper(core::TrimSpaces(text));
    return;
  }
  if (alias != "Y1a" && alias != "Jmeno") return;
  const int grid_row = row;
  const std::string number = alias == "Y1a" ? text : Cell("Y1a", grid_row);
  master::Type_Kmen_obj* e = EmployeeOfNumber(number);
  // A stored notice without an insurer shows its code 0.
  const std::string current = Cell("Poj", grid_row);
  if (e == nullptr || (!current.empty() && current != "0")) return;
  const std::string insurer = TrimmedItemText(*e, "Y65c");
  SetCell("Poj", grid_row, insurer);
  int code = 0;
  std::int32_t value = -1;
  try {
    value = core::ValInt(insurer, code);
  } catch (const core::RangeError&) {
  }
  SetCell("ZpZkr", grid_row, code == 0 ? InsurerShortName(value) : std::string());
}

bool THzPnKovraRoluj::SaveChanges() {
  if (!Form || !complete_) return false;
  // The cells saved as links to their records rather than as the items.
  using SaveFn = void (*)(THzPnKovraRoluj& s, pd::Type_HlaseniZmen_obj& n, const std::string& text);
  static constexpr auto kLinkedCells = platform::MakeComputedItems<SaveFn>({
      {"Y1a",
       [](THzPnKovraRoluj& s, pd::Type_HlaseniZmen_obj& n, const std::string& text) {
         // A row whose number names no employee keeps the employee it had.
         if (master::Type_Kmen_obj* e = s.EmployeeOfNumber(text)) n.SetMasterRecord(e);
       }},
      {"Poj",
       [](THzPnKovraRoluj& s, pd::Type_HlaseniZmen_obj& n, const std::string& text) {
         (void)n.SetItemByKey("Poj", text);
         int code = 0;
         std::int32_t value = -1;
         try {
           value = core::ValInt(core::TrimSpaces(text), code);
         } catch (const core::RangeError&) {
         }
         if (s.DataObject->EOLOdvodZdrPoj && code == 0 && value >= 0 && value <= 0xFFFF)
           n.SetInsurerRecord(s.DataObject->EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(value)));
       }},
  });
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int rows = GetDataRowCount();
  while (list_->Count() > rows) list_->Delete(list_->Count() - 1);
  while (list_->Count() < rows) list_->Add(std::make_unique<pd::Type_HlaseniZmen_obj>());
  for (int i = 0; i < rows; ++i) {
    pd::Type_HlaseniZmen_obj& n = *list_->RecordAt(i);
    const int grid_row = i + 1;
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      std::string text = g.GetCells(col, grid_row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (const auto* linked = kLinkedCells.Find(ident)) linked->fn(*this, n, text);
      else (void)n.SetItemByKey(ident, text);
    }
    if (DataObject->OLHrOzZamS) n.SetChangeCodeRecord(DataObject->OLHrOzZamS->FindByCode(n.Record().KodZmeny));
  }
  // The hidden notices go with the shown ones into the file, and leave the
  // list again so that the screen keeps showing what it showed.
  const int shown = list_->Count();
  for (const pd::TWVetaHlaseniZmen& r : set_aside_) list_->Add(std::make_unique<pd::Type_HlaseniZmen_obj>(r));
  const bool saved = list_->SaveAll();
  while (list_->Count() > shown) list_->Delete(list_->Count() - 1);
  return saved;
}

bool THzPnKovraRoluj::LockData() { return list_->BeginEdit(); }
bool THzPnKovraRoluj::UnlockData() { return list_->EndEdit(); }

void THzPnKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                      tableview::THrprik* form, int mode, const std::string& alias) {
  TKovraRol::OpenRelatedForm(unit, editable, data, form, mode, alias);
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

core::TObject* THzPnKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const auto at = [index](const auto& v) -> core::TObject* {
    return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(index)] : nullptr;
  };
  if (IsEmployeeAlias(ident)) return at(employees_);
  if (IsInsurerAlias(ident)) return at(insurers_);
  if (IsCodeAlias(ident)) return DataObject->OLHrOzZamS ? DataObject->OLHrOzZamS->ItemAt(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void THzPnKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  (void)(PickedText<master::Type_Kmen_obj>(object, kEmployeePicks, alias, text) ||
         PickedText<pd::Type_OdvodZdrPoj_obj>(object, kInsurerPicks, alias, text) ||
         PickedText<pd::Type_HrOzZamS_obj>(object, kCodePicks, alias, text));
}

// ---- selections ----------------------------------------------------------------------------

int THzPnKovraRoluj::MakeChosen(const core::TItemFilter& filter) {
  const int source = list_->PrectiIndexOL();
  if (chosen_made_ == 0) before_chosen_ = source;
  const int made = list_->CreateFilteredIndexListOf(filter, source);
  (void)list_->NastavAktualIndexOL(made);
  ++chosen_made_;
  return made;
}

void THzPnKovraRoluj::DropChosenNotices() {
  if (chosen_made_ == 0) return;
  list_->FreeLastIndexList();
  --chosen_made_;
  // The list below the dropped one is current again: the one made before
  // it, or the screen's own.
  (void)list_->NastavAktualIndexOL(chosen_made_ == 0 ? before_chosen_ : list_->PrectiIndexOL());
}

tableview::TExtTableIndexFilter* THzPnKovraRoluj::SubChoice() {
  const auto* openers = Context.FindLayerOpeners<THealthNoticeFormOpeners>();
  const int sub = ChooseItem(openers, sub_choices_, 0);
  if (sub == 0) {
    std::string proposed = window_.default_months;
    while (true) {
      const std::optional<std::string> answer = AskMonthsOf(openers, proposed);
      if (!answer) return nullptr;
      const TMonthAnswer parsed = ParseMonthAnswer(*answer);
      if (!parsed.warning.empty()) {
        core::ShowInfoBox(parsed.warning, 'W');
        proposed = *answer;
        continue;
      }
      if (parsed.months.empty()) continue;
      const std::vector<std::string> months = parsed.months;
      (void)MakeChosen([months](core::TObject* item, int) {
        const pd::Type_HlaseniZmen_obj* n = NoticeOf(item);
        return n != nullptr &&
               std::find(months.begin(), months.end(), TwoDigits(n->Record().DatZmeny.MES)) != months.end();
      });
      return DataObject;
    }
  }
  if (sub == 1) {
    const TPayDateWindow w = window_;
    (void)MakeChosen([w](core::TObject* item, int) {
      const pd::Type_HlaseniZmen_obj* n = NoticeOf(item);
      if (n == nullptr || w.start == 0) return false;
      const std::int32_t day = YmdNumber(n->Record().DatZmeny);
      return day >= w.start && day <= w.end;
    });
    return DataObject;
  }
  return nullptr;
}

tableview::TExtTableIndexFilter* THzPnKovraRoluj::GetExportData(int choice) {
  const auto insurer_is = [this](auto test) {
    (void)MakeChosen([test](core::TObject* item, int) { return test(InsurerOf(item)); });
    return DataObject;
  };
  switch (choice) {
    case 0: return DataObject;
    case 1: {
      tableview::TRolTexts keys;
      std::vector<int> rows;
      GetMarkedRowsJoinedValues("Y1a", "RodCis", "KodZmeny", keys, rows);
      (void)MakeChosen([keys](core::TObject* item, int) {
        pd::Type_HlaseniZmen_obj* n = NoticeOf(item);
        if (n == nullptr) return false;
        const std::string key = TrimmedItemText(*n, "Y1a") + TrimmedItemText(*n, "RodCis") + TrimmedItemText(*n, "KodZmeny");
        return std::find(keys.begin(), keys.end(), key) != keys.end();
      });
      return DataObject;
    }
    case 2: return SubChoice();
    case 4: return insurer_is([](int c) { return c == 211; });
    case 5: return insurer_is([](int c) { return c == 111; });
    case 6: return insurer_is([](int c) { return c == 209; });
    case 7: return insurer_is([](int c) { return c != 211 && c != 209 && c != 111; });
    default: return nullptr;
  }
}

void THzPnKovraRoluj::ExecuteAction(int code) {
  if (!Form || (code != 1 && code != 2) || GetDataRowCount() == 0) return;
  const auto* openers = Context.FindLayerOpeners<THealthNoticeFormOpeners>();
  const int choice = ChooseItem(openers, print_choices_, HasMarkedRows() ? 1 : 0);
  if (choice < 0) return;
  const int made_before = chosen_made_;
  tableview::TExtTableIndexFilter* view = GetExportData(choice);
  if (view == nullptr || list_->CountOf(list_->PrectiIndexOL()) == 0) {
    core::ShowInfoBox(kNoChosenChanges, 'W');
  } else {
    bool printed = false;
    for (const int insurer : kPrintOrder) {
      (void)MakeChosen([insurer](core::TObject* item, int) { return InsurerOf(item) == insurer; });
      if (list_->CountOf(list_->PrectiIndexOL()) > 0) {
        printed = true;
        if (openers != nullptr && openers->print.print_insurer) openers->print.print_insurer(insurer, code, *view);
      }
      DropChosenNotices();
    }
    if (printed && openers != nullptr && openers->print.join) openers->print.join();
    if (!printed) core::ShowInfoBox(kNothingToPrint, 'W');
  }
  while (chosen_made_ > made_before) DropChosenNotices();
}

// ---- opening and closing -------------------------------------------------------------------

void ShowHealthChangeList(const std::string& table_code, bool read_only, const std::string& parameter,
                          tableview::TExtTableIndexFilter* filter, int mode) {
  (void)mode;
  TChangeListState& st = HealthChangeListState();
  const int display_mode = base::StartParamsOrNull() ? base::StartParams().GetActionParameter() : 0;
  if (!tableview::CreateScreen(
          kHealthChangeListTitle, [&] { st.screen = std::make_unique<THzPnKovraRoluj>(filter, display_mode); },
          [&] { st.screen.reset(); }))
    return;
  THzPnKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.FrameSettings = std::make_unique<core::TParamFramu>();
  s.FrameSettings->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
  const bool editing = s.Complete() && !read_only;
  s.BuildForm(table_code, "Kovradesk", kHealthChangeListTitle, editing, kHealthChangeListMaxRows, read_only, true,
              true, 1, 1, parameter, kHealthChangeGridMode, nullptr, tableview::TFrameOptions{1, 1, 1, 0, 0, 0},
              s.FrameSettings.get(), kHealthChangeListHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kHealthChangeListMaxRows;
    s.Form->FReadOnly = !editing;
    s.Form->FRowsEditable = editing;
  }
  (void)s.ShowModalAndSave();
}

bool CloseHealthChangeList() { return tableview::CloseScreen(HealthChangeListState().screen); }

THzPnKovraRoluj* HealthChangeListScreen() { return HealthChangeListState().screen.get(); }

int HealthChangeRowCount() {
  THzPnKovraRoluj* s = HealthChangeListState().screen.get();
  return s ? s->Notices().CountOf(s->Notices().PrectiIndexOL()) : 0;
}

bool BuildPeriodHealthInsurerChangeNotices() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return false;
  auto& company = params::CompanyParams();
  const filings::healthnotices::NoticeRunPeriod period{company.GetMonth(), company.GetYear(), company.IsStateOut()};
  master::TExtObjectListKmen list;
  (void)list.Load(nullptr);
  // Only the deviation entries count: a leave (code 1) or an unpaid
  // absence from the month's start (code 19) is a change of its own.
  payrolldata::TExtObjectListOdchylky deviation_kinds;
  (void)deviation_kinds.Load({});
  payrolldata::TMsoLinks links;
  links.deviations = &deviation_kinds;
  payrolldata::TMonthlyItemSelection selection;
  selection.wage_items = false;
  selection.deductions = false;
  if (!payrolldata::FillMonthlyItems(list, links, selection)) return false;
  std::vector<filings::healthnotices::NoticeEmployee> employees;
  employees.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* k = list.RecordAt(i);
    if (k == nullptr) continue;
    filings::healthnotices::NoticeEmployee e = filings::healthnotices::NoticeEmployeeFromMaster(*k);
    const payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(*k);
    if (items != nullptr && items->deviations) {
      for (int d = 0; d < items->deviations->Count(); ++d) {
        const auto* item = items->deviations->ItemAs<payrolldata::Type_MSO_obj>(d);
        if (item != nullptr) e.deviations.push_back({item->DeviationCodeOrKept(), item->FirstDay(), item->LastDay()});
      }
    }
    employees.push_back(std::move(e));
  }
  filings::healthnotices::ChangeNoticeDialogs dialogs;
  dialogs.ask_yes_no = [](const std::string& caption, const std::string& text) {
    return platform::ask_yes_no(caption, text, false);
  };
  dialogs.message = [](const std::string& caption, const std::string& text) {
    platform::show_message(caption, text, caption == "Chyba" ? 'E' : 'I');
  };
  return filings::healthnotices::BuildHealthInsurerChangeNotices(employees, period, start->GetHlaspFilePath(),
                                                                 start->GetHlezpFilePath(), dialogs);
}

void RegisterHealthChangeList() {
  tableview::RegisterTableFormPreparation(kHealthChangeNoticeBuildForm,
                                          [](std::uint8_t) { return BuildPeriodHealthInsurerChangeNotices(); });
  tableview::RegisterTableFormOpener(kHealthChangeListForm, [](const tableview::TTableFormCall& c) {
    try {
      ShowHealthChangeList(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    } catch (...) {
      (void)CloseHealthChangeList();
      throw;
    }
    return CloseHealthChangeList();
  });
}

}  // namespace pel::filings::healthnotices::forms
