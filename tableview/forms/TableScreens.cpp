#include "tableview/forms/TableScreens.h"

#include <Qt>

#include "core/app/message_box.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/LangStrTable.h"
#include "tableview/forms/LogScreens.h"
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

// The view choice form over the running period: maximised and modal, once.
bool OpenViewChoice(const TTableFormCall&) {
  TVybtabEnv env;
  env.builder = g_output_builder;
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
    env.winDir = sp->GetPayrollWinDir();
    env.processingMonth = sp->GetMonth();
    env.processingYear = sp->GetYear();
    env.companyNumber = sp->GetCompanyNumber();
    env.userId = std::to_string(sp->GetUserNumber());
    const std::string month = (sp->GetMonth() < 10 ? "0" : "") + std::to_string(sp->GetMonth());
    env.captionTail = " - " + sp->GetCompanyNumberText() + " - " + month + "/" + std::to_string(sp->GetYear()) +
                      "  " + params::ProcessingStateCode(sp->GetState());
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
  RegisterTableFormOpener(188, Opener(&OpenUserActionLogScreen, &CloseUserActionLogScreen));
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

void ShowFormOpeningFailure(const std::string& title, const std::string& cause) {
  const std::string tail = "Chyba při načítání dat do formuláře: " + title + "\r" + "- formulář nebude spuštěn";
  core::ShowInfoBox(cause.empty() ? tail : cause + "\r" + tail, 'W');
}

}  // namespace pel::tableview
