#include "tableview/forms/TableScreens.h"

#include <Qt>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/message_box.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/ItemTextNames.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/LangStrTable.h"
#include "tableview/forms/LogScreens.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/TVybtab.h"

namespace pel::tableview {

namespace {

using TOpen = void (*)(const std::string&, bool, const std::string&, TExtTableIndexFilter*, core::TObject*, int);
using TClose = bool (*)();

// Shows the screen and frees it on every way out; the screen's reopen
// request is the answer.
TTableFormOpener Opener(TOpen open, TClose close) {
  return [open, close](const TTableFormCall& c) {
    try {
      open(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
    } catch (...) {
      (void)close();
      throw;
    }
    return close();
  };
}

IViewOutputBuilder* g_output_builder = nullptr;

// The width the form gives a column of an item's text form.
constexpr int kTextFormWidth = 30;

// The company's own names of its wage items and deduction kinds, read from
// their files when the form first asks for one, and the items' text and
// abbreviation forms.
TViewNameSources CompanyNameSources() {
  struct Lists {
    std::optional<payrolldata::TExtObjectListNazMPol> wage_items;
    bool wage_items_loaded = false;
    std::optional<payrolldata::TExtObjectListUcSraz> deduction_kinds;
    bool deduction_kinds_loaded = false;
    payrolldata::TExtObjectListNazMPol* WageItems() {
      if (!wage_items) {
        wage_items.emplace();
        wage_items_loaded = wage_items->Load(nullptr) == core::LoadResult::Loaded;
      }
      return wage_items_loaded ? &*wage_items : nullptr;
    }
    payrolldata::TExtObjectListUcSraz* DeductionKinds() {
      if (!deduction_kinds) {
        deduction_kinds.emplace(nullptr, std::uint16_t{0});
        deduction_kinds_loaded = deduction_kinds->Load(nullptr) == core::LoadResult::Loaded;
      }
      return deduction_kinds_loaded ? &*deduction_kinds : nullptr;
    }
  };
  auto lists = std::make_shared<Lists>();
  TViewNameSources names;
  names.WageItemName = [lists](int n) -> std::optional<TViewNameSources::NamePair> {
    payrolldata::TExtObjectListNazMPol* items = lists->WageItems();
    if (items == nullptr || items->FindByNumber(n) == nullptr) return std::nullopt;
    return TViewNameSources::NamePair{items->ItemName(n), items->ItemAbbreviation(n)};
  };
  names.DeductionKind = [lists](int n) -> std::optional<TViewNameSources::NamePair> {
    payrolldata::TExtObjectListUcSraz* kinds = lists->DeductionKinds();
    if (kinds == nullptr || kinds->FindByKind(n) == nullptr) return std::nullopt;
    return TViewNameSources::NamePair{kinds->GetNameOfKind(n), kinds->GetAbbreviationOfKind(n)};
  };
  names.DeductionKindsLoaded = [lists] { return lists->DeductionKinds() != nullptr; };
  names.TextItemName = [](std::string_view key, int& width) {
    std::string name = TextItemName(key);
    width = name.empty() ? 0 : kTextFormWidth;
    return name;
  };
  // An abbreviation has no width of its own.
  names.AbbrevItemName = [](std::string_view key, int& width) {
    width = 0;
    return AbbrevItemName(key);
  };
  return names;
}

// The view choice form over the running period: maximised and modal, once.
bool OpenViewChoice(const TTableFormCall&) {
  TVybtabEnv env;
  env.builder = g_output_builder;
  env.names = CompanyNameSources();
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    env.winDir = sp->GetPayrollWinDir();
    env.processingMonth = sp->GetMonth();
    env.processingYear = sp->GetYear();
    env.companyNumber = sp->GetCompanyNumber();
    env.userId = std::to_string(sp->GetUserNumber());
    const std::string month = (sp->GetMonth() < 10 ? "0" : "") + std::to_string(sp->GetMonth());
    env.captionTail = " - " + sp->GetCompanyNumberText() + " - " + month + "/" + std::to_string(sp->GetYear()) + "  " +
                      base::ProcessingStateCode(sp->GetState());
  }
  TVybtab form(std::move(env));
  form.setWindowState(Qt::WindowMaximized);
  (void)form.exec();
  return false;
}

}  // namespace

void SetViewOutputBuilder(IViewOutputBuilder* builder) { g_output_builder = builder; }

void RegisterTableScreens() {
  RegisterTableFormOpener(66, &OpenViewChoice);
  RegisterTableFormOpener(185, Opener(&OpenGdprLogScreen, &CloseGdprLogScreen));
  RegisterTableFormOpener(187, Opener(&OpenCompanyLogScreen, &CloseCompanyLogScreen));
  RegisterTableFormOpener(kUserActionLogForm, Opener(&OpenUserActionLogScreen, &CloseUserActionLogScreen));
  RegisterTableFormOpener(189, Opener(&OpenLangStrScreen, &CloseLangStrScreen));
  // The computation's error list by number gets no entries of its own: the
  // computation opens it over its protocol, the menu only by its code.
  for (const int form : {152, 153}) {
    RegisterTableFormOpener(form, [](const TTableFormCall& c) {
      ShowComputationErrorList(c.table_code, 0, "", nullptr, nullptr, -1);
      return CloseComputationErrorList();
    });
  }
}

}  // namespace pel::tableview
