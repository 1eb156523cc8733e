#include "clients/submission/forms/FnactiForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::clients::submission::forms {

namespace {

const char* const kStepTexts[9] = {"Načtení dat",
                                   "Kontrola dat",
                                   "Kontrola nastavení",
                                   "Kontrola podpisového certifikátu",
                                   "Otisk a podpis dat",
                                   "Kontrola šifrovacího certifikátu",
                                   "Šifrování dat",
                                   "Tvorba GovTalk obálky",
                                   "Příprava k odesláni"};

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const auto& line : lines) out << Q(line);
  return out.join('\n');
}

QTreeWidgetItem* TreeItem(const TXmlViewNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{Q(node.caption)});
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  item->setData(0, Qt::UserRole + 1, node.image);
  for (const auto& child : node.children) item->addChild(TreeItem(child));
  return item;
}

void FillTree(QTreeWidget* tree, const std::optional<TXmlViewNode>& root) {
  tree->clear();
  if (!root) return;
  tree->addTopLevelItem(TreeItem(*root));
  tree->expandToDepth(1);
}

QLineEdit* ReadOnlyEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

TFmNacti::TFmNacti(TClientVariant variant, TImportFormContext context, QWidget* parent)
    : QDialog(parent), variant_(variant), context_(std::move(context)) {
  setObjectName("TFmNacti");
  setWindowTitle("Import dat");
  auto* layout = new QVBoxLayout(this);

  auto* files = new QFormLayout;
  ed_vstup_ = ReadOnlyEdit("EdVstupS");
  ed_vystup_ = new QLineEdit;
  ed_vystup_->setObjectName("EdVystuS");
  files->addRow("Vstupní soubor :", ed_vstup_);
  files->addRow("Výstupní soubor :", ed_vystup_);
  layout->addLayout(files);

  auto* splitter = new QSplitter;
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->addWidget(new QLabel("Stav importu :"));
  steps_ = new QListWidget;
  steps_->setObjectName("RxChStav");
  for (const char* text : kStepTexts) {
    auto* item = new QListWidgetItem(QString::fromUtf8(text), steps_);
    item->setFlags(Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
  }
  left_layout->addWidget(steps_);
  left_layout->addWidget(new QLabel("Výpis chyb :"));
  mem_er_ = new QPlainTextEdit;
  mem_er_->setObjectName("MemEr");
  mem_er_->setReadOnly(true);
  left_layout->addWidget(mem_er_);
  splitter->addWidget(left);

  tabs_ = new QTabWidget;
  tabs_->setObjectName("PageControl");
  // Input: the tree with the selected node's details, and the text.
  auto* in_page = new QWidget;
  auto* in_layout = new QVBoxLayout(in_page);
  auto* in_split = new QSplitter;
  tree_in_ = new QTreeWidget;
  tree_in_->setObjectName("TreeViewiN");
  tree_in_->setHeaderHidden(true);
  in_split->addWidget(tree_in_);
  auto* details = new QWidget;
  auto* details_layout = new QVBoxLayout(details);
  values_ = new QTableWidget(0, 2);
  values_->setObjectName("ValueList");
  values_->horizontalHeader()->setStretchLastSection(true);
  values_->setHorizontalHeaderLabels({"Název", "Hodnota"});
  details_layout->addWidget(values_);
  details_layout->addWidget(new QLabel("Hodnota :"));
  node_value_ = ReadOnlyEdit("EdHodnota");
  details_layout->addWidget(node_value_);
  in_split->addWidget(details);
  in_layout->addWidget(in_split);
  mem_xml_in_ = new QPlainTextEdit;
  mem_xml_in_->setObjectName("MemXMLIn");
  mem_xml_in_->setReadOnly(true);
  in_layout->addWidget(mem_xml_in_);
  caret_in_ = new QLabel;
  caret_in_->setObjectName("LbCaretIn");
  in_layout->addWidget(caret_in_);
  tabs_->addTab(in_page, "&Vstupní data");

  auto* out_page = new QWidget;
  auto* out_layout = new QVBoxLayout(out_page);
  tree_out_ = new QTreeWidget;
  tree_out_->setObjectName("TreeViewOut");
  tree_out_->setHeaderHidden(true);
  out_layout->addWidget(tree_out_);
  mem_xml_out_ = new QPlainTextEdit;
  mem_xml_out_->setObjectName("MemXmlOut");
  mem_xml_out_->setReadOnly(true);
  out_layout->addWidget(mem_xml_out_);
  caret_out_ = new QLabel;
  caret_out_->setObjectName("LbCaretOut");
  out_layout->addWidget(caret_out_);
  tabs_->addTab(out_page, "Vý&stupní data");

  tabs_->addTab(MakeTextTab(mem_evid_, caret_evid_, "MemEvid", "LbCaretEvid"), "Výp&is podrobně");
  tabs_->addTab(MakeTextTab(mem_sez_, caret_sez_, "MemSez", "LbCaretSez"), "Výpis se&znam");

  auto* user_page = new QWidget;
  auto* user_layout = new QFormLayout(user_page);
  ed_reldp_ = ReadOnlyEdit("EdReldpUser");
  ed_uid_ = ReadOnlyEdit("EdUIDUser");
  ed_ident_ = ReadOnlyEdit("EdIndentPvs");
  ed_pass_ = ReadOnlyEdit("EdPVSPass");
  ed_pass_->setEchoMode(QLineEdit::Password);
  ed_email_ = ReadOnlyEdit("EdUserEmail");
  user_layout->addRow("Var. číslo organizace :", ed_reldp_);
  if (variant_ == TClientVariant::SickLeave) user_layout->addRow("UID :", ed_uid_);
  user_layout->addRow(variant_ == TClientVariant::ESubmission ? "IČ organizace :" : "Identifikátor :", ed_ident_);
  user_layout->addRow("Heslo :", ed_pass_);
  user_layout->addRow("E-mail :", ed_email_);
  if (variant_ == TClientVariant::ESubmission) {
    // The e-submission client has no UID: the field stays, out of sight.
    ed_uid_->setParent(user_page);
    ed_uid_->hide();
  }
  tabs_->addTab(user_page, "Uživate&l ( nastavení )");
  splitter->addWidget(tabs_);
  layout->addWidget(splitter, 1);

  delete_input_ = new QCheckBox("Vymazat vstupní soubor po načtení");
  delete_input_->setObjectName("CbVymazat");
  delete_input_->setChecked(true);
  layout->addWidget(delete_input_);
  if (variant_ == TClientVariant::ESubmission) {
    // The approval of the signature before each import signs; the choice
    // is the user's setting, kept for the next import.
    show_data_ = new QCheckBox("Zobrazovat &data k podpisu");
    show_data_->setObjectName("CbZobrazData");
    if (context_.run != nullptr) show_data_->setChecked(context_.run->Settings().show_data_to_sign);
    connect(show_data_, &QCheckBox::toggled, this, [this](bool on) {
      if (context_.run != nullptr) context_.run->Settings().show_data_to_sign = on;
      if (context_.store_show_data) context_.store_show_data(on);
    });
    layout->addWidget(show_data_);
  }

  auto* buttons = new QHBoxLayout;
  bt_import_ = new QPushButton("&Importovat");
  bt_import_->setObjectName("BtImport");
  bt_send_ = new QPushButton("Předa&t k odeslání");
  bt_send_->setObjectName("BtSend");
  bt_save_ = new QPushButton("Soubor &uložit jako");
  bt_save_->setObjectName("BtSave");
  auto* bt_close = new QPushButton("&Zavřít");
  bt_close->setObjectName("BtClose");
  for (QPushButton* button : {bt_import_, bt_send_, bt_save_, bt_close}) buttons->addWidget(button);
  layout->addLayout(buttons);
  bt_import_->setEnabled(false);
  bt_send_->setEnabled(false);
  bt_save_->setEnabled(false);

  connect(bt_import_, &QPushButton::clicked, this, [this] { BtImportClick(); });
  connect(bt_send_, &QPushButton::clicked, this, [this] { (void)BtSendClick(); });
  connect(bt_save_, &QPushButton::clicked, this, [this] { BtSaveClick(); });
  connect(bt_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(tree_in_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowNode(item); });
  connect(tree_out_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowNode(item); });
  const std::pair<QPlainTextEdit*, QLabel*> carets[] = {
      {mem_xml_in_, caret_in_}, {mem_xml_out_, caret_out_}, {mem_evid_, caret_evid_}, {mem_sez_, caret_sez_}};
  for (const auto& [edit, label] : carets) {
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this, e = edit, l = label] { ShowCaret(e, l); });
  }
}

TFmNacti::~TFmNacti() = default;

QWidget* TFmNacti::MakeTextTab(QPlainTextEdit*& edit, QLabel*& caret, const char* edit_name, const char* caret_name) {
  auto* page = new QWidget;
  auto* page_layout = new QVBoxLayout(page);
  edit = new QPlainTextEdit;
  edit->setObjectName(edit_name);
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  page_layout->addWidget(edit);
  caret = new QLabel;
  caret->setObjectName(caret_name);
  page_layout->addWidget(caret);
  return page;
}

void TFmNacti::SetInputCaption(const std::string& text) {
  ed_vstup_->setText(Q(text));
  if (context_.run != nullptr) context_.run->SetInputCaption(text);
}

void TFmNacti::SetOutputCaption(const std::string& text) { ed_vystup_->setText(Q(text)); }

void TFmNacti::SetInputFile(const std::string& path) {
  input_path_ = path;
  if (context_.run != nullptr) context_.run->SetInputFile(path);
}

void TFmNacti::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) FormActivate();
}

bool TFmNacti::FormActivate() {
  activated_ = true;
  if (context_.run == nullptr) return false;
  const TImportSettings& settings = context_.run->Settings();
  ed_reldp_->setText(Q(settings.variable_number));
  ed_uid_->setText(Q(context_.uid));
  ed_ident_->setText(Q(settings.sender_id));
  ed_pass_->setText(Q(context_.password));
  ed_email_->setText(Q(settings.email));
  const bool loaded = context_.run->LoadInput();
  ShowResults();
  if (loaded) {
    ShowInputViews();
    bt_import_->setEnabled(true);
  }
  return loaded;
}

void TFmNacti::ShowResults() {
  if (context_.run == nullptr) return;
  mem_er_->setPlainText(Lines(context_.run->Results().Lines()));
  const auto& done = context_.run->StepsDone();
  for (int i = 0; i < steps_->count() && i < static_cast<int>(done.size()); ++i)
    steps_->item(i)->setCheckState(done[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
}

void TFmNacti::ShowInputViews() {
  const TSubmissionInput& input = context_.run->Input();
  // The text as the user reads it: UTF-8 in the window whatever the file's code page.
  const std::string text = input.windows1250 ? core::ToUtf8(core::CodeTable::Windows1250, input.bytes) : input.bytes;
  mem_xml_in_->setPlainText(Q(text));
  view_in_ = BuildXmlView(input);
  FillTree(tree_in_, view_in_);
}

void TFmNacti::ShowOutputViews() {
  const std::string& envelope = context_.run->Envelope();
  mem_xml_out_->setPlainText(Q(envelope));
  view_out_ = BuildXmlView(TSubmissionInput{envelope, false});
  FillTree(tree_out_, view_out_);
}

void TFmNacti::ShowNode(QTreeWidgetItem* item) {
  values_->setRowCount(0);
  node_value_->clear();
  if (item == nullptr) return;
  const auto* node = reinterpret_cast<const TXmlViewNode*>(item->data(0, Qt::UserRole).value<quintptr>());
  if (node == nullptr) return;
  for (const auto& [name, value] : node->attributes) {
    const int row = values_->rowCount();
    values_->insertRow(row);
    values_->setItem(row, 0, new QTableWidgetItem(Q(name)));
    values_->setItem(row, 1, new QTableWidgetItem(Q(value)));
  }
  node_value_->setText(Q(node->value));
}

void TFmNacti::ShowCaret(QPlainTextEdit* edit, QLabel* label) {
  const QTextCursor cursor = edit->textCursor();
  label->setText(QString("Ř:%1 S:%2 Pz:%3")
                     .arg(cursor.blockNumber() + 1)
                     .arg(cursor.positionInBlock())
                     .arg(cursor.position()));
}

void TFmNacti::BtImportClick() {
  if (context_.run == nullptr) return;
  const int failed = context_.run->RunImportSteps();
  ed_reldp_->setText(Q(context_.run->Settings().variable_number));
  ed_ident_->setText(Q(context_.run->Settings().sender_id));
  mem_evid_->setPlainText(Lines(context_.run->Details().lines));
  mem_sez_->setPlainText(Lines(context_.run->Employees().lines));
  ShowResults();
  if (failed == 0) {
    ShowOutputViews();
    bt_send_->setEnabled(true);
    bt_save_->setEnabled(true);
    bt_import_->setEnabled(false);
  }
  if (!input_path_.empty()) {
    const std::string folder = std::filesystem::path(input_path_).parent_path().string() + "/";
    if (folder != context_.input_folder && context_.store_input_folder) {
      context_.store_input_folder(folder);
      context_.input_folder = folder;
    }
  }
}

bool TFmNacti::BtSendClick() {
  if (context_.run == nullptr) return false;
  THandOverOptions options = context_.hand_over;
  options.automatic = false;
  options.delete_input = delete_input_->isChecked();
  const bool added = context_.run->HandOver(options);
  ShowResults();
  if (added) accept();
  return added;
}

void TFmNacti::BtSaveClick() {
  if (context_.run == nullptr || context_.run->Envelope().empty()) return;
  std::error_code error;
  const std::string folder = !context_.output_folder.empty() && std::filesystem::is_directory(context_.output_folder, error)
                                 ? context_.output_folder
                                 : context_.program_folder;
  const std::string proposed = (std::filesystem::path(folder) / ed_vystup_->text().toStdString()).string();
  std::optional<std::string> chosen;
  if (context_.choose_save_path) {
    chosen = context_.choose_save_path(proposed);
  } else {
    const QString path = QFileDialog::getSaveFileName(this, "Soubor uložit jako", Q(proposed), "XML (*.xml)");
    if (!path.isEmpty()) chosen = path.toStdString();
  }
  if (!chosen) return;
  const std::string& envelope = context_.run->Envelope();
  std::string why;
  if (!platform::write_file_atomically(*chosen, std::vector<std::uint8_t>(envelope.begin(), envelope.end()), &why)) {
    context_.run->Results().Add(TResultLevel::Error, "Soubor nelze uložit: " + *chosen + " (" + why + ")");
    ShowResults();
    return;
  }
  const std::string chosen_folder = std::filesystem::path(*chosen).parent_path().string() + "/";
  context_.output_folder = chosen_folder;
  if (context_.store_output_folder) context_.store_output_folder(chosen_folder);
}

void TFmNacti::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TFmNacti::FormClose() {
  bt_send_->setEnabled(false);
  bt_save_->setEnabled(false);
  bt_import_->setEnabled(false);
  for (int i = 0; i < steps_->count(); ++i) steps_->item(i)->setCheckState(Qt::Unchecked);
  tree_in_->clear();
  tree_out_->clear();
  view_in_.reset();
  view_out_.reset();
  for (QPlainTextEdit* edit : {mem_er_, mem_xml_in_, mem_xml_out_, mem_evid_, mem_sez_}) edit->clear();
  values_->setRowCount(0);
  node_value_->clear();
  activated_ = false;
}

}  // namespace pel::clients::submission::forms
