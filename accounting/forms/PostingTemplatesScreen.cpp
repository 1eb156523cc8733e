/*
 * Lets the user edit the posting templates and the number-series prefix in a modal grid, and merge
 * a template file into it. The constructor loads the templates, the grid is filled from them, and
 * edits and imported rows stay in the form until SaveChanges copies them back and writes the list.
 * Opener, closer, accessor and import menu find the open screen through one state object per
 * application context. The opener must build the form before it fills the prefix field, and a
 * close call has to follow it, since the screen stays in the state.
 */
#include "accounting/forms/PostingTemplatesScreen.h"
#include "accounting/forms/AccountingFormOpeners.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include <filesystem>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "payrolldata/textimport/TextImport.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/pohpred.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::accounting {

namespace posting_templates_screen_detail {

// The screen is declared last and so destroyed first, before the view it was built on.
struct TState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TPohPredUcKovraRoluj> screen;
};

TState& State() { return pel::base::CurrentAppContext().LayerState<TState>(); }

// Text that ValInt rejects becomes account 0, so a bad entry raises no error here; " 311000 " is
// trimmed and gives 311000.
std::int32_t AccountOfText(const std::string& text) {
  int error = 0;
  const std::int32_t value = core::ValInt(core::TrimSpaces(text), error);
  return error == 0 ? value : 0;
}

// Only the three grid fields are written, through a view on the caller's own bytes. The rest of
// the record keeps what the caller put there, so it must be filled or zeroed beforehand.
void PutRowIntoRecord(const PostingTemplateRow& row, payrolldata::TPohPredRecord& record) {
  platform::ByteView r{std::span<std::uint8_t>(record)};
  r.set(payrolldata::pohpred::ZKRATKA, row.abbreviation);
  r.set(payrolldata::pohpred::UCETMD, AccountOfText(row.debit));
  r.set(payrolldata::pohpred::UCETD, AccountOfText(row.credit));
}

constexpr const char* kProposedFile = "PredkPU.txt";

}  // namespace posting_templates_screen_detail

namespace d = posting_templates_screen_detail;

TPohPredUcKovraRoluj::TPohPredUcKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // A list that cannot be read has told the user why; the screen stays shut,
  // since saving would write the unread templates away.
  if (templates_.Load(nullptr) != core::LoadResult::Loaded) throw tableview::TOpeningDeclined();
  // The count comes from the loaded templates, not from the grid, so rows typed or imported do not
  // change it before a save.
  RowSource = [this] { return TemplateCount(); };
}

// The form goes while templates_ and the overrides that read it still exist.
TPohPredUcKovraRoluj::~TPohPredUcKovraRoluj() { FreeForm(); }

void TPohPredUcKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* caption, const char* hint, const char* mask, int length,
                          int width, std::uint8_t format, std::uint8_t align) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, format, length, true, 0, 228,
                                      nullptr, hint, "", nullptr, false, true));
  };
  column("Zkratka", "Zkratka předkontace", "Zkratka předkontace", "!CCCCCCCCCCCCCCCCCCC", 18, 250, 1, 0);
  column("UceMD", "Účet MD", "Účet má dáti", "!99999990", 9, 100, 0, 1);
  column("UcetD", "Účet D", "Účet dal", "!99999990", 9, 100, 0, 1);
}

const core::TParamFramu* TPohPredUcKovraRoluj::Frames() {
  // The screen owns the settings and each call replaces them, so a pointer from an earlier call is
  // no longer valid.
  frames_ = std::make_unique<core::TParamFramu>();
  // Only the caption shows; the prefix has a field of its own in the frame.
  std::array<bool, 16> flags{};
  flags[0] = true;
  flags[8] = true;
  auto lower = mainwindow::TFDolniNastav2::CreateFull({"Prefix číselné řady :", "", "", ""}, {"0", "0", "0", "0"},
                                                      flags, -1, -1, -1, -1);
  frames_->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, std::move(lower),
                       nullptr, nullptr);
  return frames_.get();
}

// Gives null without a form or when the frame has no such field; callers test for that.
QLineEdit* TPohPredUcKovraRoluj::PrefixEdit() const {
  return Form ? Form->findChild<QLineEdit*>("EdCiselnarada") : nullptr;
}

void TPohPredUcKovraRoluj::ShowPrefix(bool read_only) {
  QLineEdit* edit = PrefixEdit();
  if (edit == nullptr) return;
  // The frame's offer of ended employees means nothing for templates.
  if (auto* ended = Form->findChild<QWidget*>("ChbFiltrujZrusene")) ended->hide();
  // With the limit set first, a longer stored prefix is cut to 10 characters when it is put in.
  edit->setMaxLength(10);
  edit->setText(QString::fromStdString(templates_.NumberSeries()));
  edit->setEnabled(!read_only);
  edit->show();
}

void TPohPredUcKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The text comes from the stored templates; a row past them, such as a newly added one, stays
  // empty.
  const payrolldata::Type_PohPred_obj* t = row >= 0 && row < TemplateCount() ? templates_.RecordAt(row) : nullptr;
  if (t == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "Zkratka") text = t->AbbreviationText();
  else if (id == "UceMD") text = std::to_string(t->DebitAccount());
  else if (id == "UcetD") text = std::to_string(t->CreditAccount());
}

std::vector<PostingTemplateRow> TPohPredUcKovraRoluj::GridRows() {
  std::vector<PostingTemplateRow> rows;
  if (!Form) return rows;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Column indexes count from 0, but the grid's data columns and rows start at 1, hence the added
  // 1 here and the loop from row 1.
  const int abbreviation = ColumnIndexByName("Zkratka") + 1, debit = ColumnIndexByName("UceMD") + 1,
            credit = ColumnIndexByName("UcetD") + 1;
  for (int r = 1; r <= GetDataRowCount(); ++r)
    rows.push_back({core::TrimRepeated(" ", g.GetCells(abbreviation, r), false, true),
                    core::TrimRepeated(" ", g.GetCells(debit, r), false, true),
                    core::TrimRepeated(" ", g.GetCells(credit, r), false, true)});
  return rows;
}

// The duplicate check runs before the form's general check and replaces its result when it finds
// something: col and row then point to the abbreviation cell of the first row concerned. Without a
// grid the save is accepted unchecked.
void TPohPredUcKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  if (const auto duplicate = FindDuplicatePostingTemplate(GridRows())) {
    accepted = false;
    col = ColumnIndexByName("Zkratka") + 1;
    row = duplicate->first_row;
    core::ShowInfoBox(duplicate->message, 'W');
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// Grid rows and templates are matched by position, not by abbreviation: row i overwrites template
// i, surplus templates are deleted and surplus rows are added. With 5 templates and 3 rows, 3 are
// overwritten and 2 deleted; with 7 rows, 5 are overwritten and 2 added.
bool TPohPredUcKovraRoluj::SaveChanges() {
  const std::vector<PostingTemplateRow> rows = GridRows();
  // The check before the save is the form's; a save reached another way
  // must not store duplicates either, as the outputs would take the first.
  if (FindDuplicatePostingTemplate(rows)) return false;
  // Without the prefix field the loaded number series stays as it is.
  if (QLineEdit* edit = PrefixEdit()) templates_.SetNumberSeries(core::TrimSpaces(edit->text().toStdString()));
  const int kept = std::min<int>(TemplateCount(), static_cast<int>(rows.size()));
  for (int i = 0; i < kept; ++i) {
    payrolldata::Type_PohPred_obj& t = *templates_.RecordAt(i);
    payrolldata::TPohPredRecord record;
    // The record is first filled from the template, so that fields the grid does not show survive
    // the save.
    t.CopyToRecord(record);
    d::PutRowIntoRecord(rows[static_cast<std::size_t>(i)], record);
    t.CopyFromRecord(record);
  }
  // Deleting from the end keeps the remaining indexes valid: with 5 templates and 3 rows, index 4
  // goes first, then 3.
  for (int i = TemplateCount() - 1; i >= static_cast<int>(rows.size()); --i) templates_.Delete(i);
  // The start index is taken once, after the deletions; the growing list does not move it, as the
  // loop ends at the number of rows.
  for (std::size_t i = static_cast<std::size_t>(TemplateCount()); i < rows.size(); ++i) {
    // A new record starts zeroed, so its fields outside the grid are stored as zeros.
    payrolldata::TPohPredRecord record{};
    d::PutRowIntoRecord(rows[i], record);
    templates_.Add(std::make_unique<payrolldata::Type_PohPred_obj>(record));
  }
  return templates_.SaveAll();
}

bool TPohPredUcKovraRoluj::LockData() { return templates_.BeginEdit(); }
bool TPohPredUcKovraRoluj::UnlockData() { return templates_.EndEdit(); }

void TPohPredUcKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                           tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TPohPredUcKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                           std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// The returned object stays owned by the template list; an index outside the list gives null.
core::TObject* TPohPredUcKovraRoluj::GetPickListObject(int, int index, const std::string&) {
  return index >= 0 && index < TemplateCount() ? templates_.RecordAt(index) : nullptr;
}

void TPohPredUcKovraRoluj::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) {
  text.clear();
}

// The grid is taken by value because the merge changes it. The stored templates are not touched
// here, so the import becomes permanent only with a later save.
bool TPohPredUcKovraRoluj::TakeOverImport(std::vector<std::vector<std::string>> grid, core::TExtInfotext& protocol) {
  bool taken = false;
  if (!grid.empty()) {
    protocol.AddLine("Doplňují se navazující údaje", core::kLinePlain);
    // Row 0 holds the column names, so a grid of one row has no data and nothing is taken over.
    if (grid.size() > 1) {
      std::string error;
      // The merge works with the rows as they stand in the form, including unsaved edits; when it
      // refuses, its error goes to the protocol and the form keeps its rows.
      if (!MergeExistingPostingTemplates(grid, GridRows(), error)) {
        protocol.AddLine(error, core::kLineErrorEmphasised);
      } else if (Form) {
        protocol.AddLine("Načítají se data do tabulky formuláře", core::kLinePlain);
        ui::TKovraGrid source;
        source.SetColCount(static_cast<int>(grid.front().size()));
        source.SetRowCount(static_cast<int>(grid.size()));
        // The heading row sets the width: with 3 headings, a fourth cell in a row is dropped, and
        // a row of 2 cells leaves the third unset.
        for (std::size_t r = 0; r < grid.size(); ++r)
          for (std::size_t c = 0; c < grid[r].size() && c < grid.front().size(); ++c)
            source.SetCells(static_cast<int>(c), static_cast<int>(r), grid[r][c]);
        AppendRowsFromGrid(&source, false);
        protocol.AddLine("Výmaz nadbytečných dat", core::kLinePlain);
        ClearNonEditableCells();
        // Marks the form as edited, since the rows came from code and not from typing.
        Form->NastavPriznakEdit(true);
        taken = true;
      }
    }
  }
  // The closing line is written after a refusal and an empty grid as well.
  protocol.AddLine("Import ukončen", core::kLineInfoEmphasised);
  return taken;
}

bool TPohPredUcKovraRoluj::ImportFile(const std::string& folder) {
  if (!platform::ask_yes_no("Import souboru předkontace pohoda.",
                            "Předchozí předkontace budou aktualizovány (doplněny, případně se stejnou zkratkou "
                            "přepsány) ?",
                            true))
    return false;
  std::string path;
  // A chooser from the context takes the place of the file dialog; both get the same folder and
  // proposed name.
  if (const auto* openers = Context.FindLayerOpeners<TAccountingFormOpeners>();
      openers != nullptr && openers->choose_template_import_file) {
    path = openers->choose_template_import_file(folder, d::kProposedFile);
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(folder) / d::kProposedFile).string());
    path = QFileDialog::getOpenFileName(Form.get(), QString(), start, QString::fromUtf8("*.csv *.txt;;*.*")).toStdString();
  }
  // A cancelled choice ends before a protocol exists, so no protocol window appears.
  if (path.empty()) return false;
  core::TExtInfotext protocol;
  protocol.AddLine("Zahájeno načtítání položek", core::kLinePlain);
  protocol.AddLine("******************************", core::kLinePlain);
  protocol.AddLine("Soubor : " + path, core::kLinePlain);
  // The suite's text import reads the file as every import menu does; a
  // file it cannot read has ended the protocol with its own lines.
  payrolldata::textimport::TImportGrid grid;
  // The take-over runs only if the file was read; the protocol is shown in either case, so the
  // user also sees why an import failed.
  const bool taken = payrolldata::textimport::ImportPostingTemplateFile(path, grid, protocol) &&
                     TakeOverImport(std::move(grid), protocol);
  (void)core::ProtocolViewer().ShowProtocol(protocol, core::TProtocolWindowSettings{});
  return taken;
}

void OpenPostingTemplateTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                              tableview::TExtTableIndexFilter* table_view) {
  d::TState& st = d::State();
  const std::string title(kPostingTemplatesTitle);
  if (!tableview::CreateScreen(
          title,
          [&] {
            // A missing view is replaced by one kept in the state, since it has to outlive this
            // function along with the screen.
            if (table_view == nullptr) {
              st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
              table_view = st.own_view.get();
            }
            st.screen = std::make_unique<TPohPredUcKovraRoluj>(table_view);
          },
          [&] {
            // The screen is dropped before the view it was built on.
            st.screen.reset();
            st.own_view.reset();
          }))
    return;
  TPohPredUcKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Form kind -20 brings the import menu of the template file.
  s.BuildForm(table_code, "Kovradesk", title, false, kPostingTemplatesRowLimit, read_only, true, true, 1, 1,
              parameter_text, -20, nullptr, tableview::TFrameOptions{1, 1, 1, 0, 1, 0}, s.Frames(), 30015, true);
  if (s.Form) {
    s.Form->FMaxRows = kPostingTemplatesRowLimit;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  // The prefix field exists only once the form is built, and it must be filled before the modal
  // loop starts.
  s.ShowPrefix(read_only);
  (void)s.ShowModalAndSave();
}

bool ClosePostingTemplateTable() {
  d::TState& st = d::State();
  // The own view may go only after the screen has been closed.
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TPohPredUcKovraRoluj* PostingTemplateScreen() { return d::State().screen.get(); }

void RegisterPostingTemplateTable() {
  tableview::RegisterTableFormOpener(kPostingTemplatesForm, [](const tableview::TTableFormCall& c) {
    OpenPostingTemplateTable(c.table_code, c.read_only, c.parameter, c.filter);
    return ClosePostingTemplateTable();
  });
  tableview::TGridFrameFactory::Instance().Register("TImportMenu15", [](const tableview::TFrameRequest& r) -> QWidget* {
    // The screen is looked up when the menu is requested, not at registration. The opener stores
    // it before it builds the form, so it can be found during the build; without an open screen
    // there is no menu.
    TPohPredUcKovraRoluj* s = PostingTemplateScreen();
    if (s == nullptr || r.form == nullptr) return nullptr;
    auto* menu = new QMenu(QString::fromUtf8("Import"), r.form);
    menu->setObjectName("TImportMenu15");
    QAction* action = menu->addAction(QString::fromUtf8("Import položek předkontace"));
    action->setObjectName("ImportPostingTemplatesAction");
    // The menu is the connection's context and a child of the form, so the connection with its
    // plain screen pointer ends when the form is destroyed. The period's folder is read at each
    // click.
    QObject::connect(action, &QAction::triggered, menu,
                     [s] { (void)s->ImportFile(base::StartParams().GetPeriodTabDir(true)); });
    return menu;
  });
}

}  // namespace pel::accounting
