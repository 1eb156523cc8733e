#include "sickleave/prints/EndNoticePrint.h"

#include <memory>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "sickleave/prints/PrintGeneration.h"

namespace pel::sickleave::prints {

namespace {

constexpr int kEndPart = 3;

struct THuState {
  std::unique_ptr<TDPNRolujKovraSes> job;
};

THuState& Hu() { return base::CurrentAppContext().LayerState<THuState>(); }

[[maybe_unused]] const bool kHuRegistered = platform::register_process_state(
    "the end-notice print job", [] { FreeHuPrint(); }, [] { return !Hu().job; });

const char* HuCross(bool on) { return on ? "X" : ""; }

// The older end notice holds the employee's name and birth items itself.
int OlderEndCode(int code) {
  switch (code) {
    case 378: return 11505;
    case 377: return 11506;
    case 6: return 11507;
    case 2995: return 11508;
    default: return OlderItemCode(code);
  }
}

template <class C>
std::string FieldText(const C& c, int field) {
  const auto item = [&](int code) {
    return CaseItem(c, PrintGeneration<C>::kOlder ? OlderEndCode(code) : code, kEndPart);
  };
  const bool employer = IsSetText(item(12399));
  if (field < 1 || field > 43) return {};
  if (employer && field >= 30) return {};
  if (!employer && field >= 10 && field <= 29) return {};
  switch (field) {
    case 2: return HuCross(employer);
    case 3: return HuCross(!employer);
    case 4: return item(12403);
    case 5: return item(378);
    case 6: return item(377);
    case 7: return item(6);
    case 8: return item(2995);
    case 9: return item(12306);
    case 10: return item(12406);
    case 11: return HuCross(IsSetText(item(12404)));
    case 12: return HuCross(!IsSetText(item(12404)));
    case 13: return item(12405);
    case 14: return item(12408);
    case 15: return item(12407);
    case 16: return item(12412);
    case 17: return item(12401);
    case 30: return item(12406);
    default: break;
  }
  // The first six periods worked during the incapacity, from and to.
  if (field >= 18 && field <= 23) return item(12413 + field - 18);
  if (field >= 24 && field <= 29) return item(12425 + field - 24);
  if (field >= 31 && field <= 36) return item(12413 + field - 31);
  if (field >= 37 && field <= 42) return item(12425 + field - 37);
  return {};
}

template <class List>
bool HuField(List* view, int row, std::string_view column, std::string& text) {
  text.clear();
  if (!view) return true;
  if (const auto* c = CaseAtRow(*view, row)) text = FieldText(*c, SheetFieldNumber(column));
  return true;
}

// One job for both generations: the same template, picture, parameters
// and sections.
template <class List>
void RunHuPrint(List* view) {
  THuState& st = Hu();
  st.job.reset();
  SheetSpec spec;
  spec.title = "Hlášení ukončení DPN";
  spec.progress_title = "Hlášení ukončení DPN";
  spec.template_file = "SestHupn.pts";
  spec.lines = 43;
  const std::string office = CompanyText("P059");
  spec.parameters = {office, CompanyText("P088"), CompanyName50(), ZeroPadded(CompanyText("P002"), 8),
                     CompanyOfficeLine()};
  spec.picture = GlobalWinPicture("HZUPN.jpg");
  st.job = RunSheetJob(spec, CurrentCaseCount(*view), [view](int row, const std::string& column, std::string& text) {
    (void)HuField(view, row, column.substr(0, 50), text);
  });
}

}  // namespace

bool HuPrintFieldValue(CaseList* view, int row, std::string_view column, std::string& text) {
  return HuField(view, row, column, text);
}

bool OlderHuPrintFieldValue(OlderCaseList* view, int row, std::string_view column, std::string& text) {
  return HuField(view, row, column, text);
}

void PrepareHuPrint(CaseList* view) {
  if (!view) return;
  RunHuPrint(view);
}

void PrepareOlderHuPrint(OlderCaseList* view) {
  if (!view) return;
  RunHuPrint(view);
}

void FreeHuPrint() {
  Hu().job.reset();
}

TDPNRolujKovraSes* HuPrintJob() { return Hu().job.get(); }

namespace {

// The case alone in an index list of its own for the print; the list's
// index list before is current again afterwards, also after an error.
template <class List, class C, class Prepare>
void PrintOneCase(List& list, C& c, Prepare prepare) {
  const int previous = list.PrectiIndexOL();
  const int own = list.CreateEmptyIndexList();
  list.AddToIndexList(&c, own);
  list.NastavAktualIndexOL(own);
  struct Restore {
    List& list;
    int previous;
    ~Restore() {
      FreeHuPrint();
      list.NastavAktualIndexOL(previous);
      list.FreeLastIndexList();
    }
  } restore{list, previous};
  prepare(&list);
}

}  // namespace

void PrintHuForCase(CaseList& list, Case& c) { PrintOneCase(list, c, PrepareHuPrint); }

void PrintOlderHuForCase(OlderCaseList& list, OlderCase& c) { PrintOneCase(list, c, PrepareOlderHuPrint); }

}  // namespace pel::sickleave::prints
