#include "filings/healthnotices/forms/InsurerExportMenus.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/healthnotices/ChangeNoticeExport.h"
#include "filings/healthnotices/CollectiveNotice.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"
#include "filings/healthoverview/OverviewExportFolders.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::filings::healthnotices::forms {

namespace {

namespace pd = payrolldata;
namespace ho = healthoverview;

struct TInsurerItem {
  const char* name;
  const char* caption;
  int code;
};
// The insurers in the menus' order.
constexpr TInsurerItem kInsurers[] = {
    {"MenZP", "-> VZP ČR - 111", 111},        {"MenMVCR", "-> ZPMV ČR - 211", 211},
    {"MenVoZPCR", "-> VoZP - 201", 201},      {"MenCPZPCR", "-> ČPZP - 205", 205},
    {"MenOZPCR", "-> OZP - 207", 207},        {"MenZPSkoda", "-> ZP  Škoda - 209", 209},
    {"MenRBP", "-> RBP - 213", 213},
};
constexpr TInsurerItem kPortals[] = {
    {"MenPortalVZP", "-> VZP ČR - 111", 111},       {"MenPortalMVCR", "-> ZPMV ČR - 211", 211},
    {"MenPortalVoZPCR", "-> VoZP - 201", 201},      {"MenPortalCPZPCR", "-> ČPZP - 205", 205},
    {"MenPortalOZPCR", "-> OZP - 207", 207},        {"MenPortalZPSkoda", "-> ZP  Škoda - 209", 209},
    {"MenPortalRBP", "-> RBP - 213", 213},          {"MenPortalTest", "-> Testovací portál", 999},
};

std::map<int, std::string>& PortalAddresses() {
  struct TSlot {
    std::map<int, std::string> value{
      {111, "https://www.vzp.cz/e-komunikace"},       {211, "https://www.zpmvcr.cz/e-formulare"},
      {201, "https://www.vozp.cz/portal"},            {205, "https://www.cpzp.cz/e-podatelna"},
      {207, "https://www.ozp.cz/portal"},             {209, "https://www.zpskoda.cz/portal"},
      {213, "https://www.rbp213.cz/portal"},          {999, "https://demo.portalzp.cz"},
  };
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}


const THealthNoticeFormOpeners* CurrentOpeners() {
  return base::CurrentAppContext().FindLayerOpeners<THealthNoticeFormOpeners>();
}

std::string Lower(const std::string& text) { return core::utf8_lower(core::TrimSpaces(text)); }

std::string FolderOf(const std::string& path) {
  const std::filesystem::path p(path);
  std::string folder = p.parent_path().string();
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

PayerData CompanyPayer() {
  params::TParam& c = params::CompanyParams();
  return {c.GetCompanyId(), c.GetOrganisationNumber(), c.ItemText("P001"), c.ItemText("p053"),
          c.ItemText("P073"), c.ItemText("P013"),          c.ItemText("P012"), ""};
}

std::vector<ChangeNoticeRow> RowsOf(tableview::TExtTableIndexFilter* view) {
  std::vector<ChangeNoticeRow> rows;
  if (view == nullptr || !view->EOLHlaseniZmen) return rows;
  pd::TExtObjectListHlaseniZmen& list = *view->EOLHlaseniZmen;
  const int current = list.PrectiIndexOL();
  for (int i = 0; i < list.CountOf(current); ++i)
    if (pd::Type_HlaseniZmen_obj* n = list.RecordAt(i, current)) rows.push_back(RowFromNotice(*n));
  return rows;
}

std::optional<std::string> AskSaveFile(QWidget* parent, const std::string& proposed, const std::string& extension) {
  const QString chosen = QFileDialog::getSaveFileName(
      parent, QString::fromUtf8("Zadání souboru pro export"), QString::fromStdString(proposed),
      QString::fromStdString("*." + extension + ";;*.*"));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

}  // namespace

std::string InsurerPortalAddress(int code) {
  const auto it = PortalAddresses().find(code);
  return it == PortalAddresses().end() ? std::string() : it->second;
}

// ---- the shared parts ----------------------------------------------------------------------

TInsurerExportMenu::TInsurerExportMenu(QWidget* parent, const char* object_name, TInsurerMenuHost host)
    : QMenu(QStringLiteral("Export"), parent), host_(std::move(host)) {
  setObjectName(QString::fromLatin1(object_name));
  if (!host_.ask_file)
    host_.ask_file = [this](const std::string& proposed, const std::string& extension) {
      if (const auto* openers = CurrentOpeners(); openers != nullptr && openers->ask_export_file)
        return openers->ask_export_file(proposed, extension);
      return AskSaveFile(this, proposed, extension);
    };
  // A browser that does not start is not reported.
  if (!host_.open_url) host_.open_url = [](const std::string& address) { (void)core::OpenUrlInBrowser(address, ""); };
}

TInsurerExportMenu::~TInsurerExportMenu() = default;

void TInsurerExportMenu::AddPrintItem(QAction*& action, const char* name, const char* caption, int tag) {
  action = new QAction(QString::fromUtf8(caption), this);
  if (tag == 20) action->setSeparator(true);
  action->setObjectName(QString::fromLatin1(name));
  action->setData(tag);
  action->setProperty(tableview::kMenuEntryPlace, "print");
  addAction(action);
  connect(action, &QAction::triggered, this, [this, tag] {
    if (host_.print) host_.print(tag);
  });
}

void TInsurerExportMenu::AddPortal() {
  MenPortal = addMenu(QString::fromUtf8("WEB Portál"));
  MenPortal->setObjectName(QStringLiteral("MenPortal"));
  MenPortal->menuAction()->setData(30);
  MenPortal->menuAction()->setProperty(tableview::kMenuEntryPlace, "main3");
  QAction** fields[] = {&MenPortalVZP,    &MenPortalMVCR,    &MenPortalVoZPCR, &MenPortalCPZPCR,
                        &MenPortalOZPCR,  &MenPortalZPSkoda, &MenPortalRBP,    &MenPortalTest};
  int i = 0;
  for (const TInsurerItem& p : kPortals) {
    QAction* a = MenPortal->addAction(QString::fromUtf8(p.caption));
    a->setObjectName(QString::fromLatin1(p.name));
    a->setData(p.code);
    const int code = p.code;
    connect(a, &QAction::triggered, this, [this, code] {
      const std::string address = InsurerPortalAddress(code);
      if (!address.empty() && host_.open_url) host_.open_url(address);
    });
    *fields[i++] = a;
  }
}

ui::TInfotextForm* TInsurerExportMenu::EnsureProtocol() {
  if (protocol_ == nullptr) {
    protocol_ = new ui::TInfotextForm(parentWidget());
    protocol_->setObjectName(QStringLiteral("InfotextForm"));
    protocol_->setWindowTitle(QString::fromUtf8("Výpis :"));
    protocol_->KeepTextOnClose();
    // Closing the protocol gives the grid the focus again.
    connect(protocol_, &QDialog::finished, this, [this] {
      if (host_.after_export) host_.after_export();
    });
    connect(protocol_, &ui::TInfotextForm::markErrorsClicked, this, [this] { MarkErrorRows(); });
  }
  protocol_->show();
  protocol_->raise();
  return protocol_;
}

void TInsurerExportMenu::ShowErrors(int error_count, const std::vector<std::string>& failed) {
  auto* button = protocol_ ? protocol_->findChild<QPushButton*>(QStringLiteral("BtOznac")) : nullptr;
  if (error_count == 0) {
    if (button) button->hide();
    return;
  }
  if (button) button->show();
  error_rows_ = failed;
}

bool TInsurerExportMenu::IsErrorRow(const std::vector<std::string>& row) const {
  if (error_rows_.empty() || row.size() < 2) return false;
  const std::string key = Lower(row[1]);
  for (const std::string& e : error_rows_)
    if (Lower(e) == key) return true;
  return false;
}

void TInsurerExportMenu::MarkErrorRows() {
  if (host_.mark_rows) host_.mark_rows([this](const std::vector<std::string>& row) { return IsErrorRow(row); });
}

// ---- the change notices --------------------------------------------------------------------

TExportMenu3::TExportMenu3(QWidget* parent, TChangeNoticeSource source, TInsurerMenuHost host)
    : TInsurerExportMenu(parent, "TExportMenu3", std::move(host)), source_(std::move(source)) {
  // Without a source of its own the menu serves the open change list.
  if (!source_.export_data)
    source_.export_data = [](int tag) -> tableview::TExtTableIndexFilter* {
      THzPnKovraRoluj* s = HealthChangeListScreen();
      return s ? s->GetExportData(tag) : nullptr;
    };
  if (!source_.restore_view)
    source_.restore_view = [] {
      if (THzPnKovraRoluj* s = HealthChangeListScreen()) s->DropChosenNotices();
    };
  if (!source_.print_cover_sheet)
    source_.print_cover_sheet = [](TVzpDat& exporter) {
      if (const auto* openers = CurrentOpeners(); openers != nullptr && openers->print_cover_sheet)
        openers->print_cover_sheet(exporter);
    };
  if (!host_.print)
    host_.print = [](int tag) {
      if (THzPnKovraRoluj* s = HealthChangeListScreen()) s->ExecuteAction(tag);
    };
  if (!host_.mark_rows)
    host_.mark_rows = [](const TRowTest& test) {
      THzPnKovraRoluj* s = HealthChangeListScreen();
      if (s && s->Form) s->Form->OznacRadkyFiltr(test);
    };
  if (!host_.after_export)
    host_.after_export = [] {
      THzPnKovraRoluj* s = HealthChangeListScreen();
      if (s && s->Form) s->Form->Stringgrid->setFocus();
    };

  QMenu** fields[] = {&MenZP, &MenMVCR, &MenVoZPCR, &MenCPZPCR, &MenOZPCR, &MenZPSkoda, &MenRBP};
  const auto submenu = [this](const std::string& name, const char* caption, int code, bool separator) {
    QMenu* m = addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromStdString(name));
    m->menuAction()->setData(12);
    const struct {
      const char* suffix;
      const char* caption;
      int tag;
    } items[] = {{"Vse", "Všechny", 0}, {"Ozn", "Jen Označené", 1}, {"Spec", "Dle termínu výplat a výstupu", 2}};
    for (const auto& item : items) {
      QAction* a = m->addAction(QString::fromUtf8(item.caption));
      a->setObjectName(QString::fromStdString(name + item.suffix));
      a->setData(item.tag);
      const int tag = item.tag;
      connect(a, &QAction::triggered, this, [this, tag, code] { ExportInsurer(tag, code); });
    }
    if (separator) m->addSeparator()->setObjectName(QString::fromStdString(name + "Pom"));
    return m;
  };
  int i = 0;
  for (const TInsurerItem& item : kInsurers) *fields[i++] = submenu(item.name, item.caption, item.code, true);
  MenVseDostupne =
      submenu("MenVseDostupne", "Všechny dostupné pojišťovny (vymaže předchozí exporty pojišťoven)", 0, false);

  AddPrintItem(MenTiskPom, "MenTiskPom", "-", 20);
  AddPrintItem(MenTiskSes, "MenTiskSes", "Seznamu (sestavy)", 2);
  AddPrintItem(MenTiskSes2, "MenTiskSes2", "Formuláře (sestavy)", 1);
  AddPortal();
}

void TExportMenu3::ExportInsurer(int tag, int code) {
  const base::TParamSpust_obj& start = base::StartParams();
  params::TParam& company = params::CompanyParams();
  ChangeNoticeExportTarget target{start.GetCompanyExportDir(), start.GetMonth(), start.GetYear(), code,
                                  company.GetCompanyId(), company.GetOrganisationNumber()};
  const std::string text_name = ChangeNoticeTextFileName(target.company_id, target.organisation);
  const std::string xml_name = ChangeNoticeXmlFileName(target.company_id);

  std::string chosen_text, chosen_xml;
  if (code != 0) {
    std::string message;
    const auto folder = MakeExportFolder(
        MonthExportFolder(target.export_dir, target.month, target.year) + InsurerFolderName(code), message);
    // The export goes nowhere else than where it belongs.
    if (!folder) {
      core::ShowInfoBox(message, 'W');
      return;
    }
    const std::string extension = text_name.substr(text_name.rfind('.') + 1);
    const std::optional<std::string> path = host_.ask_file(*folder + text_name, extension);
    if (!path) return;
    chosen_text = *path;
    chosen_xml = FolderOf(chosen_text) + xml_name;
  }

  ui::TInfotextForm* protocol = EnsureProtocol();
  tableview::TExtTableIndexFilter* view = source_.export_data ? source_.export_data(tag) : nullptr;
  TVzpDat exporter(RowsOf(view), CompanyPayer(), [](const std::string& text) { core::ShowInfoBox(text, 'W'); });
  exporter.SetMessageSink([](const std::string& text) { core::ShowInfoBox(text, 'E'); });
  const auto restore = [&] {
    if (view != nullptr && source_.restore_view && tag != 0) source_.restore_view();
  };
  if (!exporter.Ready()) {
    if (host_.after_export) host_.after_export();
    restore();
    return;
  }
  if (code != 0) {
    // Files of these names directly in the export folder are from older runs.
    std::error_code ec;
    std::filesystem::remove(target.export_dir + text_name, ec);
    std::filesystem::remove(target.export_dir + xml_name, ec);
    exporter.SetInsurerCode(code);
    if (exporter.ExportText(chosen_text)) (void)exporter.ExportXml(chosen_xml);
  } else {
    std::string message;
    if (!ExportChangeNotices(exporter, target, message) && !message.empty()) core::ShowInfoBox(message, 'W');
  }
  for (const core::TDisplayLine& line : exporter.Protocol()) protocol->AppendStyled(line.text, line.style);
  ShowErrors(exporter.ErrorCount(), exporter.FailedEmployees());
  if (exporter.ExportedCount() >= 1 && code == 111 &&
      core::AskYesNoInfo(kCoverSheetQuestion) == platform::Answer::Yes && source_.print_cover_sheet)
    source_.print_cover_sheet(exporter);
  restore();
}

// ---- the payment overviews -----------------------------------------------------------------

TExportMenu7::TExportMenu7(QWidget* parent, TOverviewSource source, TInsurerMenuHost host)
    : TInsurerExportMenu(parent, "TExportMenu7", std::move(host)), source_(std::move(source)) {
  QAction** fields[] = {&MenZP, &MenMVCR, &MenVoZPCR, &MenCPZPCR, &MenOZPCR, &MenZPSkoda, &MenRBP};
  const auto item = [this](const char* name, const char* caption, int tag, int code) {
    QAction* a = addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setData(tag);
    connect(a, &QAction::triggered, this, [this, tag, code] { ExportInsurer(tag, code); });
    return a;
  };
  int i = 0;
  for (const TInsurerItem& insurer : kInsurers) *fields[i++] = item(insurer.name, insurer.caption, 12, insurer.code);
  MenVseDostupne =
      item("MenVseDostupne", "-> Všechny dostupné pojišťovny (přepíše předchozí exporty pojišťoven)", 0, 0);
  AddPrintItem(MenTiskPom, "MenTiskPom", "-", 20);
  AddPrintItem(MenTiskSes2, "MenTiskSes2", "Formuláře (sestavy)", 1);
  AddPortal();
}

void TExportMenu7::ExportInsurer(int tag, int code) {
  if (!source_.make_exporter || !source_.place) {
    if (host_.after_export) host_.after_export();
    return;
  }
  const ho::TOverviewExportPlace place = source_.place();
  std::string text_path, xml_path;
  if (code != 0) {
    const std::string folder = ho::OverviewInsurerFolder(place.export_dir, place.year, place.month, code);
    // The folder's own warning names the level that failed; nothing is
    // written elsewhere.
    if (!ho::MakeOverviewFolder(folder)) return;
    const std::string name =
        ho::OverviewTextFileName(place.company_id, place.org_number, place.year, place.month, code);
    const std::optional<std::string> path = host_.ask_file(folder + name, name.substr(name.rfind('.') + 1));
    if (!path) return;
    text_path = *path;
    xml_path = FolderOf(text_path) + ho::OverviewXmlFileName(place.company_id);
  }
  ui::TInfotextForm* protocol = EnsureProtocol();
  lines_ = std::make_unique<core::TExtInfotext>();
  std::unique_ptr<ho::TPlehledDat> exporter = source_.make_exporter(tag, *lines_);
  if (!exporter || !exporter->Ready()) {
    if (host_.after_export) host_.after_export();
    return;
  }
  if (code != 0) {
    exporter->SetInsurerCode(code);
    if (exporter->ExportText(text_path)) (void)exporter->ExportXml(xml_path);
  } else {
    (void)ho::ExportOverviewsToFolders(*exporter, place, 0);
  }
  for (const core::TDisplayLine& line : lines_->DisplayLines()) protocol->AppendStyled(line.text, line.style);
  ShowErrors(exporter->ErrorCount(), exporter->FailedList());
}


void RegisterInsurerExportMenus() {
  auto& factory = tableview::TGridFrameFactory::Instance();
  factory.Register("TExportMenu3", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TExportMenu3(r.form);
  });
  factory.Register("TExportMenu7", [](const tableview::TFrameRequest& r) -> QWidget* {
    // The grid form gives the focus back after an export.
    TInsurerMenuHost host;
    tableview::THrprik* form = r.form;
    host.after_export = [form] {
      if (form) form->Stringgrid->setFocus();
    };
    host.mark_rows = [form](const TRowTest& test) {
      if (form) form->OznacRadkyFiltr(test);
    };
    // The screen prints its forms through the form's action handler.
    host.print = [form](int tag) {
      if (form && form->FOnExecuteAction) form->FOnExecuteAction(tag);
    };
    const auto* openers = CurrentOpeners();
    return new TExportMenu7(r.form, openers != nullptr ? openers->overview_source : TOverviewSource{},
                            std::move(host));
  });
}

}  // namespace pel::filings::healthnotices::forms
