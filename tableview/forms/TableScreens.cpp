#include "tableview/forms/TableScreens.h"

#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/LangStrTable.h"
#include "tableview/forms/LogScreens.h"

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

}  // namespace

void RegisterTableScreens() {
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

}  // namespace pel::tableview
