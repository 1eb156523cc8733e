/*
 * Runs the export window, from loading the data to writing the chosen employees. The opener loads
 * employees, personal records and a code list, then shows the window modally; each of its six
 * buttons calls the same export routine with a different file and preselection. That routine
 * narrows the employee list, asks for a path, lets the user choose and writes the rows. It works
 * on the view's own employee list, whose current index it changes and must restore, and a busy
 * flag keeps a second export or a close from interfering meanwhile.
 */
#include "exchange/exports/forms/F_ExpTQ.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <vector>

#include "core/inform/F_Inform.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::exchange::exports {

namespace {

QString expTQQ(const char* utf8) { return QString::fromUtf8(utf8); }

// Returned by reference, so the same function serves for reading and for setting. The state hangs
// on the application context, and the slot type, being local, is distinct from the one in
// ChooserHook, which keeps the two hooks apart.
TStaffExportSavePath& SavePathHook() {
  struct TSlot {
    TStaffExportSavePath value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
TStaffExportChooser& ChooserHook() {
  struct TSlot {
    TStaffExportChooser value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::optional<std::string> AskSavePath(const std::string& name, const std::string& folder) {
  // An empty std::function tests as false, so the file dialog is used unless a replacement has
  // been set.
  if (SavePathHook()) return SavePathHook()(name, folder);
  const QString chosen = QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdString(folder + name),
                                                      expTQQ("CSV (*.CSV *.csv)"));
  if (chosen.isEmpty()) return std::nullopt;
  std::string path = chosen.toStdString();
  // Only the part after the last slash is searched, so a dot in a folder name does not count:
  // "/data.1/out" becomes "/data.1/out.CSV", while "/data/out.txt" stays. Without any slash, npos
  // + 1 wraps to 0 and the whole text is searched.
  if (path.find('.', path.find_last_of('/') + 1) == std::string::npos) path += ".CSV";
  return path;
}

bool Choose(tableview::TExtTableIndexFilter& view, int& chosen, bool& cancelled) {
  if (ChooserHook()) return ChooserHook()(view, chosen, cancelled);
  bool taken = false;
  // The selection list has to be closed on both ways out. An exception is passed on after closing,
  // so that RunExport can show its text.
  try {
    mainwindow::ShowEmployeeSelection("S26T", true, false, "", 0, nullptr, &view, 0);
    taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, chosen, cancelled);
  } catch (...) {
    (void)mainwindow::CloseEmployeeSelection();
    throw;
  }
  (void)mainwindow::CloseEmployeeSelection();
  return taken;
}

}  // namespace

void SetStaffExportSavePath(TStaffExportSavePath save_path) { SavePathHook() = std::move(save_path); }
void SetStaffExportChooser(TStaffExportChooser chooser) { ChooserHook() = std::move(chooser); }

TF_ExportTQ::TF_ExportTQ(tableview::TExtTableIndexFilter& view, CodeListContent content, core::TYPOBDOBI period,
                         QWidget* parent)
    : QDialog(parent), view_(view), content_(std::move(content)), period_(period) {
  setObjectName("F_ExportTQ");
  setWindowTitle(expTQQ("Export údajů o zaměstnancích do TQ"));
  auto* outer = new QVBoxLayout(this);
  auto* heading = new QLabel(expTQQ("\r\nExport vybraných údajů do souborů pro TQ"), this);
  heading->setObjectName("L_Nadpis");
  outer->addWidget(heading);
  // The button pointers come in by reference because the lambda fills the window's members through
  // them; the object names are passed separately from the captions.
  const auto group = [&](const char* caption, const char* all, const char* now, const char* next, QPushButton*& b_all,
                         QPushButton*& b_now, QPushButton*& b_next) {
    auto* box = new QGroupBox(expTQQ(caption), this);
    auto* row = new QHBoxLayout(box);
    const auto button = [&](const char* name, const char* text) {
      auto* b = new QPushButton(expTQQ(text), box);
      b->setObjectName(name);
      row->addWidget(b);
      return b;
    };
    b_all = button(all, "Všichni");
    b_now = button(now, "Aktuální");
    b_next = button(next, "Následující");
    outer->addWidget(box);
  };
  group("Zaměstnanci", "b_ZamVsichni", "b_ZamAktualniObdobi", "b_ZamNasledujiciObdobi", b_ZamVsichni,
        b_ZamAktualniObdobi, b_ZamNasledujiciObdobi);
  group("Řidiči", "b_RidVsichni", "b_RidAktualniObdobi", "b_RidNasledujiciObdobi", b_RidVsichni,
        b_RidAktualniObdobi, b_RidNasledujiciObdobi);
  b_OK = new QPushButton(expTQQ("Ukončit"), this);
  b_OK->setObjectName("b_OK");
  outer->addWidget(b_OK);
  using F = StaffExportFile;
  using S = StaffPreselection;
  // File and preselection are captured by value, since these parameters are gone by the time a
  // button is clicked.
  const auto on = [this](QPushButton* b, F f, S s) {
    connect(b, &QPushButton::clicked, this, [this, f, s] { (void)RunExport(f, s); });
  };
  on(b_ZamVsichni, F::Employees, S::All);
  on(b_ZamAktualniObdobi, F::Employees, S::CurrentPeriod);
  on(b_ZamNasledujiciObdobi, F::Employees, S::NextPeriod);
  on(b_RidVsichni, F::Drivers, S::All);
  on(b_RidAktualniObdobi, F::Drivers, S::CurrentPeriod);
  on(b_RidNasledujiciObdobi, F::Drivers, S::NextPeriod);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
}

bool TF_ExportTQ::RunExport(StaffExportFile file, StaffPreselection preselection) {
  master::TExtObjectListKmen* employees = view_.EOLKmen.get();
  // The dialogs opened below run their own event loops, so another call can arrive before this one
  // has finished; busy_ turns it away.
  if (busy_ || employees == nullptr) return false;
  busy_ = true;
  // These two values are what reset() returns to. It makes the old index current first and then
  // frees the lists above the old highest one, so the list in use is never one being freed.
  const int previous_index = employees->PrectiIndexOL();
  const int lists_before = employees->IndexListHighIndex();
  bool written = false;
  // Every index list made here goes again, and the view's current one is
  // put back, on every way out.
  const auto reset = [&] {
    (void)employees->NastavAktualIndexOL(previous_index);
    while (employees->IndexListHighIndex() > lists_before) employees->FreeLastIndexList();
    // Cleared last, when the index lists are back as they were.
    busy_ = false;
  };
  try {
    // -1 stands for every employee. It remains only for the employee file with no period, where a
    // filtered list would hold everyone anyway; "all" for drivers still has to filter.
    int preselected = -1;
    if (file == StaffExportFile::Drivers || preselection != StaffPreselection::All)
      preselected = employees->CreateFilteredIndexList([&](core::TObject* item, int) {
        auto* e = static_cast<master::Type_Kmen_obj*>(item);
        return PreselectedForExport(*e, file, preselection, period_);
      });
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    std::optional<std::string> path;
    // Has its own handler because a failing dialog ends the export here with its own message.
    // reset() is a plain lambda and not run by a destructor, so each early return must call it.
    try {
      // Without start parameters the folder is empty and the dialog begins with the bare file
      // name.
      path = AskSavePath(StaffExportFileName(file), start != nullptr ? start->GetSuiteDataDir() : std::string());
    } catch (const std::exception&) {
      core::InformOk("Info", "Došlo k neočekáváné chybě - další akci rušíme");
      reset();
      return false;
    }
    if (!path) {
      core::InformOk("Info", "Akce byla přerušena");
      reset();
      return false;
    }
    (void)employees->NastavAktualIndexOL(preselected);
    // The chooser puts the number of its new index list here. That list is above lists_before, so
    // reset() frees it together with the preselection.
    int chosen = -1;
    bool cancelled = false;
    bool taken = false;
    try {
      taken = Choose(view_, chosen, cancelled);
    } catch (const std::exception& e) {
      core::InformOk("Chyba", e.what());
    }
    // Closing the list by cancelling brings no message; only a choice that yielded nothing does.
    if (!taken && !cancelled) core::InformOk("Info", "Nejsou vybrána žádná data.");
    if (taken && !cancelled) {
      std::vector<master::Type_Kmen_obj*> list;
      // The rows are copied as plain pointers to employees owned elsewhere. They are used up by
      // the write below, before reset() frees the index list.
      core::TExtObjectList* rows = employees->GetIndexList(chosen);
      // A missing list leaves the vector empty and so ends in the same message as an empty one.
      for (int i = 0; rows != nullptr && i < rows->Count(); ++i)
        list.push_back(static_cast<master::Type_Kmen_obj*>(rows->Items(i)));
      if (list.empty())
        core::InformOk("Info", "Nejsou vybrána žádná data.");
      else
        written = WriteStaffExportFile(*path, file, list, content_);
    }
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k neidentifikované chybě během této akce");
  }
  reset();
  return written;
}

// accept() and reject() both end here, so the guard covers the b_OK button and the Esc key as
// well.
void TF_ExportTQ::done(int result) {
  if (busy_) {
    core::InformOk("Info", "Program nelze ukončit, ještě probíhá akce");
    return;
  }
  QDialog::done(result);
}

void TF_ExportTQ::closeEvent(QCloseEvent* event) {
  if (busy_) {
    core::InformOk("Info", "Program nelze ukončit, ještě probíhá akce");
    // Without ignoring the event, the window would close in spite of the message.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void OpenStaffExport() {
  // Remembers whether the company parameters were there before, so that only a call that brought
  // them in clears them again.
  const bool had_params = params::CompanyParamsOrNull() != nullptr;
  std::unique_ptr<tableview::TExtTableIndexFilter> view;
  std::unique_ptr<payrolldata::TExtObjectListExtCis> codes;
  core::TYPOBDOBI period{};
  try {
    params::TParam& company = params::CompanyParams();
    period = core::MakePeriod(company.PeriodMonth(), company.PeriodYear());
    view = std::make_unique<tableview::TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // Both loads report failure by value; throwing turns that into the same message and clean-up
    // as a real exception.
    if (view->EOLKmen->Load({}) != core::LoadResult::Loaded || !view->LoadPersonalData(false, false, -1))
      throw std::runtime_error("employees");
    codes = std::make_unique<payrolldata::TExtObjectListExtCis>(1);
    if (codes->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("code list");
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se inicializovat program (čtení parametrů nebo jiných dat)");
    view.reset();
    if (!had_params) params::ResetCompanyParams();
    return;
  }
  try {
    // The window keeps a reference to the view, and the lambda one to codes. Both outlive it,
    // because the window is destroyed at the end of this block, before the resets below.
    TF_ExportTQ form(*view, [&](std::int32_t id) { return codes->ContentById(id); }, period);
    (void)form.exec();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k neidentifikované chybě během této akce");
  }
  view.reset();
  codes.reset();
  if (!had_params) params::ResetCompanyParams();
}

void RegisterStaffExportTableForm() {
  // The call's data is not used: the window opens the same way from wherever it is requested.
  tableview::RegisterTableFormOpener(169, [](const tableview::TTableFormCall&) {
    OpenStaffExport();
    return false;
  });
}

}  // namespace pel::exchange::exports
