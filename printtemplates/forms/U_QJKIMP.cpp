#include "printtemplates/forms/U_QJKIMP.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/viewers/FileInfo.h"

namespace pel::printtemplates {

namespace {
constexpr const char* kSection = "LOADQJKSET";
}

TQJKImportF::TQJKImportF(KeyImportEmployees employees, std::string settings_path, QWidget* parent)
    : QDialog(parent), employees_(std::move(employees)), settings_path_(std::move(settings_path)) {
  setObjectName(QStringLiteral("QJKImportF"));
  setWindowTitle(QStringLiteral("Import hesel z QJK souborů"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* about = menu->addAction(QStringLiteral("Verze"));
  about->setObjectName(QStringLiteral("MVerze"));
  connect(about, &QAction::triggered, this, [this] { ui::ShowAboutBox(this, {}, "Import hesel z QJK souborů", {}); });
  layout->setMenuBar(menu);
  auto* group = new QGroupBox(QStringLiteral("Import hesel z QJK souborů"), this);
  auto* g = new QVBoxLayout(group);
  g->addWidget(new QLabel(QStringLiteral("Složka s QJK soubory :"), group));
  auto* row = new QHBoxLayout;
  directory_ = new QLineEdit(group);
  directory_->setObjectName(QStringLiteral("EdDirectory"));
  auto* browse = new QPushButton(QStringLiteral("..."), group);
  browse->setObjectName(QStringLiteral("BtnDirectory"));
  row->addWidget(directory_);
  row->addWidget(browse);
  g->addLayout(row);
  auto* run = new QPushButton(QStringLiteral("Importuj"), group);
  run->setObjectName(QStringLiteral("Button1"));
  g->addWidget(run);
  override_ = new QCheckBox(QStringLiteral("Dotazovat se před přepsáním již zadaného hesla"), group);
  override_->setObjectName(QStringLiteral("ChBOverride"));
  g->addWidget(override_);
  layout->addWidget(group);
  log_ = new QPlainTextEdit(this);
  log_->setObjectName(QStringLiteral("MemInfo"));
  log_->setReadOnly(true);
  layout->addWidget(log_, 1);

  connect(directory_, &QLineEdit::editingFinished, this, [this] { EdDirectoryExit(); });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Složka s QJK soubory :"),
                                                             directory_->text());
    if (!chosen.isEmpty()) directory_->setText(chosen);
  });
  connect(run, &QPushButton::clicked, this, [this] { Button1Click(); });

  core::IniFile ini;
  (void)ini.Load(settings_path_);
  directory_->setText(QString::fromStdString(ini.ReadString(kSection, "DIR", "")));
  override_->setChecked(ini.ReadBool(kSection, "CHOVERRIDE", false));
  resize(600, 500);
}

TQJKImportF::~TQJKImportF() {
  // The program's settings file is shared by every user and window of the
  // installation: the two keys go into it as it is now, under its lock, so
  // that another save a moment before is not written over. A file that
  // cannot be read whole is not written over.
  std::string error;
  if (!core::UpdateSharedIniFile(settings_path_,
                                 [this](core::IniFile& ini) {
                                   ini.WriteString(kSection, "DIR", directory_->text().toStdString());
                                   ini.WriteBool(kSection, "CHOVERRIDE", override_->isChecked());
                                 },
                                 &error))
    platform::show_message("Chyba", "Nastavení importu klíčů se nepodařilo uložit." +
                                        (error.empty() ? std::string() : "\n\r(" + error + ")"),
                           'E');
}

void TQJKImportF::EdDirectoryExit() {
  const std::string folder = directory_->text().toStdString();
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return;
  const platform::Answer a = platform::ask("varování",
                                           "Nastavená složka " + folder + " neexistuje." + "\n\r" +
                                               "Chcete ji založit ? ",
                                           'W', platform::Buttons::YesNo, platform::Answer::No);
  if (a == platform::Answer::Yes) std::filesystem::create_directories(folder, ec);
}

void TQJKImportF::Button1Click() {
  log_->clear();
  const auto lines = ImportKeyFiles(directory_->text().toStdString(), override_->isChecked(), employees_);
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  log_->setPlainText(text.join(QLatin1Char('\n')));
}

KeyImportEmployees KeyImportEmployeesOf(tableview::TExtTableIndexFilter& view, master::TPersStream* stream) {
  KeyImportEmployees employees;
  auto records = std::make_shared<std::vector<master::Type_Pers_obj*>>();
  const int count = view.EOLKmen ? view.EOLKmen->CountOf(-1) : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    auto* pers = e ? dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord()) : nullptr;
    if (pers == nullptr) continue;
    // The name is a computed item: read through the item lookup.
    const auto item = [e](const char* key) {
      std::string text;
      double value = 0;
      return e->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
    };
    employees.list.push_back({item("Jmeno"), item("Y1a"),
                              core::TrimSpaces(pers->ItemText("PE010")), core::TrimSpaces(pers->ItemText("PE019"))});
    records->push_back(pers);
  }
  employees.store = [records, stream](std::size_t i, const std::string& key) {
    if (stream == nullptr || i >= records->size()) return false;
    master::Type_Pers_obj* pers = (*records)[i];
    try {
      if (!pers->SetItemByKey("PE019", key)) return false;
    } catch (const std::exception&) {
      return false;  // a key that is no digest is not stored
    }
    return stream->WriteRecord(pers->Record(), false);
  };
  return employees;
}

bool OpenQJKImport(int /*mode*/) {
  try {
    tableview::TExtTableIndexFilter view;
    if (!view.LoadPersonalData(false, false, -1) || !view.EOLPers || !view.EOLKmen) return false;
    if (view.EOLPers->Stream() == nullptr) view.EOLPers->OpenStream();
    master::TPersStream* stream = view.EOLPers->Stream();
    if (stream == nullptr || !stream->LockWholeFile()) {
      (void)core::InformOk("Info",
                           "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
      return false;
    }
    struct Unlock {
      master::TPersStream* stream;
      ~Unlock() { stream->UnlockAll(); }
    } unlock{stream};
    KeyImportEmployees employees = KeyImportEmployeesOf(view, stream);
    const std::string settings = QCoreApplication::applicationFilePath().toStdString() + ".INI";
    TQJKImportF form(std::move(employees), settings);
    form.exec();
    return false;
  } catch (const std::exception& e) {
    (void)core::InformOk("Info", e.what());
    return false;
  }
}

void RegisterQJKImportTableForm() {
  tableview::RegisterTableFormOpener(71, [](const tableview::TTableFormCall& c) { return OpenQJKImport(c.mode); });
}

}  // namespace pel::printtemplates
