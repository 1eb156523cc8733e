#include "codelists/forms/SchoolStaff.h"

#include <QPushButton>
#include <exception>

#include "codelists/engine/JmhzIdentifiers.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "editors/monthly/FinancingFormOpener.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

TScreenState<TJKPKovraRoluj>& SchoolStaffState() {
  struct TSlot {
    TScreenState<TJKPKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

struct TFinancingState {
  std::unique_ptr<TP104FKovraRoluj> screen;
  bool created_params = false;
};

TFinancingState& FinancingState() { return pel::base::CurrentAppContext().LayerState<TFinancingState>(); }

void SaySchoolStaff(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

}  // namespace

TJKPKovraRoluj::TJKPKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  RowSource = [this] { return list_.Count(); };
  // The list keeps the order of the statement: the form ignores its first sort.
  SortOnOpen = false;
}

TJKPKovraRoluj::~TJKPKovraRoluj() { FreeForm(); }

void TJKPKovraRoluj::DeclareColumns() {
  AddColumn(ui::TSloupecRol::Create("KodJKP", "Numerický kód", "!000000", 100, 1, "KodJKP", 0, 6, false, 0, 228,
                                    nullptr, "Numerický kód kategorie školských pracovníků", "", nullptr, false,
                                    true));
  AddColumn(ui::TSloupecRol::Create("TxtJKP", "Název kategorie", "!C" + std::string(59, 'c'), 50, 0, "TxtJKP", 1, 61,
                                    false, 0, 228, nullptr, "Název kategorie školských pracovníků", "", nullptr,
                                    false, true));
}

void TJKPKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_.RecordAt(row)->ItemText(id));
}

int TJKPKovraRoluj::FindRowById(int) { return -1; }

void OpenSchoolStaffCategoryList(const std::string& form_key, bool, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = SchoolStaffState();
  if (!CreateScreen(st, kSchoolStaffCategoryTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TJKPKovraRoluj>(view);
      }))
    return;
  TJKPKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(form_key, "Kovradesk", kSchoolStaffCategoryTitle, false, kSchoolStaffCategoryMaxRows, true, false,
              true, 1, 1, parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 6, 0}, nullptr,
              kSchoolStaffCategoryHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kSchoolStaffCategoryMaxRows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseSchoolStaffCategoryList() { return CloseScreen(SchoolStaffState()); }

TJKPKovraRoluj* SchoolStaffCategoryScreen() { return SchoolStaffState().screen.get(); }

const std::vector<int>& SchoolStaffFinancingItemCodes() {
  static const std::vector<int> codes{1912, 1914, 1913, 1915, 1916, 1917, 1918, 1910,
                                      1920, 1919, 1921, 1922, 1923, 1924, 1911};
  return codes;
}

TP104FKovraRoluj::TP104FKovraRoluj(const tableview::TKovraRolArgs& args) : TKovraRol(args) {
  RowSource = [this] {
    const master::TExtObjectListKmen* list = DataObject ? DataObject->EOLKmen.get() : nullptr;
    return list ? list->Count() : 0;
  };
}

TP104FKovraRoluj::~TP104FKovraRoluj() { FreeForm(); }

void TP104FKovraRoluj::DeclareColumns() {
  const auto column = [this](const char* ident, const char* caption, const char* hint, const char* lookup, int width,
                             int max_length, const std::string& mask, std::uint8_t format, std::uint8_t align,
                             std::uint8_t editor, std::uint8_t group, int numeric_id) {
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, ident, format, max_length, false,
                                          editor, group, nullptr, hint, lookup, nullptr, false, false, numeric_id));
  };
  column("Y1a", "Os.Číslo", "Osobní Číslo", "Y1a", 60, 7, "!9999990", 0, 1, 1, 6, -1);
  column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "", 60, 7, "!999990", 0, 1, 0, 228, 20014);
  column("Jmeno", "Příjmení a jméno", "Příjmení a jméno", "", 220, 29, "!C" + std::string(28, 'c'), 1, 0, 0, 228, -1);
  column("STR_RodneCisN", "Rodné číslo", "Rodné číslo", "", 40, 11, "!Ccccccccccc", 1, 2, 0, 228, -1);
  column("Y10d", "Stav", "Pracovní stav", "KodPracStav", 42, 3, "!90", 0, 1, 1, 28, 20104);
  column("Y6d", "JKP", "JKP", "", 40, 11, "!Ccccccccccc", 1, 2, 0, 228, -1);
}

void TP104FKovraRoluj::GetCellText(int row, int col, std::string& text) {
  EmployeeCellText(*this, DataObject ? DataObject->EOLKmen.get() : nullptr, row, col, text);
}

void TP104FKovraRoluj::ExecuteAction(int code) {
  if (GetDataRowCount() == 0) return;
  if (code == 2) {
    CopyFinancingToPreviousMonths();
    return;
  }
  if (code != 1 || !Form) return;
  std::vector<std::int32_t> ids;
  GetCurrentRowInteger("Y1e", ids);
  if (ids.empty()) return;
  const std::unique_ptr<tableview::TRolTexts> rows = RowRecordIndexList();
  editors::OpenEmployeeFinancingForm(DataObject, ids.front(), rows.get(), Form->Stringgrid->Row() - 1);
  Refresh();
}

void TP104FKovraRoluj::SetUpSelectionFrame() {
  if (!Form || Form->FSelectionFrame == nullptr) return;
  if (auto* copy = Form->FSelectionFrame->findChild<QPushButton*>(QStringLiteral("BtSes3")))
    copy->setText(QString::fromUtf8(kSchoolStaffFinancingCopyCaption));
  // The frame's buttons hand their numbers to the screen's actions.
  if (auto* frame = dynamic_cast<mainwindow::TFrameVyberBase*>(Form->FSelectionFrame))
    frame->OnButton = [this](int tag) { ExecuteAction(tag); };
}

void TP104FKovraRoluj::CopyFinancingToPreviousMonths() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr || !start->IsNormalRunMode()) {
    SaySchoolStaff("Tuto akci lze provést jen v hlavní výpočetní ose programu (nelze v pomocné editaci ani mimo období)", 'W');
    return;
  }
  master::TExtObjectListKmen* list = DataObject ? DataObject->EOLKmen.get() : nullptr;
  const int month = params::CompanyParams().GetMonth();
  if (list == nullptr || list->Count() == 0 || month <= 1) return;
  CopyMasterItemsToPreviousMonths(*list, month, "financování", [](master::Type_Kmen_obj& from, master::Type_Kmen_obj& to) {
    for (const int code : SchoolStaffFinancingItemCodes())
      (void)to.SetItemByCode(code, 0, from.ItemBoolByCode(code, 0) ? "1" : "0");
  });
  SaySchoolStaff("Nahráno a uloženo.", 'I');
}

void OpenSchoolStaffFinancing(const std::string& form_key, bool, const std::string& parameter_text,
                              tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TFinancingState& st = FinancingState();
  try {
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    (void)params::CompanyParams();
    // The base loads nothing: the screen loads the period's master list itself.
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::Create(
        -99, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, false, true);
    st.screen = std::make_unique<TP104FKovraRoluj>(args);
    if (st.screen->DataObject != nullptr) {
      st.screen->DataObject->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      (void)st.screen->DataObject->EOLKmen->Load(nullptr);
    }
  } catch (const base::TCommonException& e) {
    st.screen.reset();
    ShowCodeListOpeningFailure(kSchoolStaffFinancingTitle, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    ShowCodeListOpeningFailure(kSchoolStaffFinancingTitle, {});
    return;
  }
  TP104FKovraRoluj& s = *st.screen;
  const int rows = s.RowSource ? s.RowSource() : 0;
  if (rows == 0) {
    SaySchoolStaff(std::string(kSchoolStaffFinancingTitle) + "\rPro registraci nejsou žádné vyhovující položky", 'W');
    st.screen.reset();
    return;
  }
  s.DeclareColumns();
  s.BuildForm(form_key, "Kovradesk", kSchoolStaffFinancingTitle, false, rows + 1, true, false, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 23, 0}, nullptr,
              kSchoolStaffFinancingHelpContext, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  s.SetUpSelectionFrame();
  (void)s.ShowModalAndSave();
}

bool CloseSchoolStaffFinancing() { return CloseScreenWithParams(FinancingState()); }

TP104FKovraRoluj* SchoolStaffFinancingScreen() { return FinancingState().screen.get(); }

}  // namespace pel::codelists
