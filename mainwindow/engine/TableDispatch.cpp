/*
 * Opens the screen, preparation or message that belongs to a form number, driven by one constant
 * table of rows. DispatchTableForm is the centre: it looks the row up and branches on its kind,
 * and openers and preparations registered elsewhere by form number do the visible work. Action
 * types and code-list kinds are first translated into form numbers and then enter through
 * OpenTableForm. The variant, the wide-lists switch and the employee list's follow-up travel as
 * shared state of the application context. The code-list pickers get their answer through a string
 * list handed to the screen.
 */
#include "mainwindow/engine/TableDispatch.h"

#include <array>
#include <exception>
#include <filesystem>
#include <string_view>

#include "core/app/message_box.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/state/process_state.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::mainwindow {

namespace {

using RO = TableReadOnlyRule;
using Kind = TableRowKind;

// The rows, filled once. Chained setters keep each row on one line.
class TRows {
 public:
  TRows() { Fill(); }
  [[nodiscard]] const TTableRow& At(int form) const {
    static const TTableRow invalid{};
    return form >= 0 && form <= kLastTableForm ? rows_[static_cast<std::size_t>(form)] : invalid;
  }

 private:
  struct TSet {
    TTableRow& r;
    TSet& x(int v) { r.has_extra = true; r.extra = v; return *this; }
    // A fixed mode wins over the caller's: row 125 opens with -16 whatever mode is passed in.
    TSet& m(int v) { r.fixed_mode = true; r.mode = v; return *this; }
    TSet& w() { r.wide_lists = true; return *this; }
    TSet& v() { r.pass_variant = true; return *this; }
    TSet& id() { r.pass_row_id = true; return *this; }
    TSet& once() { r.once = true; return *this; }
    TSet& bare() { r.bare = true; return *this; }
  };
  TSet S(int n, const char* code, RO ro = RO::Asked) {
    TTableRow& r = rows_[static_cast<std::size_t>(n)];
    r = TTableRow{};
    r.kind = Kind::Screen;
    r.code = code;
    r.read_only = ro;
    return TSet{r};
  }
  // A form that opens no list screen of its own: a dialog or a step, once.
  TSet T(int n, const char* code = "") { return S(n, code).once(); }
  // then_form is read by the default branch of DispatchPrepared; forms with their own case there
  // choose the next screen themselves.
  void P(int n, int then_form) {
    TTableRow& r = rows_[static_cast<std::size_t>(n)];
    r = TTableRow{};
    r.kind = Kind::Prepared;
    r.then_form = then_form;
  }
  // The pointer is stored, not the text, so the message has to outlive the table: a literal or a
  // static string.
  void Gone(int n, const char* message) {
    TTableRow& r = rows_[static_cast<std::size_t>(n)];
    r = TTableRow{};
    r.kind = Kind::Withdrawn;
    r.message = message;
  }
  void Quiet(int n) {
    rows_[static_cast<std::size_t>(n)] = TTableRow{};
    rows_[static_cast<std::size_t>(n)].kind = Kind::Silent;
  }
  void Fill();

  // One slot more than the highest number, because form 0 is a real entry. A slot that Fill leaves
  // alone, such as 161, keeps the default kind, Invalid.
  std::array<TTableRow, kLastTableForm + 1> rows_{};
};

void TRows::Fill() {
  static constexpr const char* kContractSalary =
      "Zadejte přímo v kmenových datech (menu 1.1)\n\r- do pole 4f zadejte hodnotu 3 ( smluvně mimo tabulku ) a "
      "základní mzdu do údaje 12a.";
  static const std::string k59 =
      std::string("Nejedná se o tabulku, ale o výjimku ze zákona - možnost smluvního platu.\n\r") + kContractSalary;
  static const std::string k60 = std::string("ZRUŠENO\n\r") + kContractSalary;
  static constexpr const char* kNemPri = "Interní chyba: volána zrušená funkce: WNEMPRIVyb.VytvorRol. Kontaktujte naši firmu";

  S(0, "W1T", RO::Edit);
  S(1, "W2T", RO::Edit);
  S(2, "W3T", RO::Edit);
  S(3, "W4T", RO::Edit);
  S(4, "W5T", RO::EditIn).x(1);
  S(5, "W6T", RO::EditIn);
  S(6, "W7T");
  S(7, "W8T").x(1);
  S(8, "W9T");
  S(9, "W10T", RO::EditIn);
  S(10, "W11T");
  S(11, "W12T", RO::EditIn).x(0);
  S(12, "W13T");
  S(13, "W71T").x(-1);
  S(14, "W15T");
  S(15, "W16T", RO::EditIn);
  S(16, "W17T", RO::EditIn);
  S(17, "W18T", RO::Always).x(1);
  S(18, "W19T");
  Quiet(19); Quiet(20); Quiet(21);
  S(22, "W23T");
  S(23, "W24T", RO::EditIn).w();
  S(24, "W25T");
  S(25, "W26T");
  S(26, "W27T", RO::Funds);
  S(27, "W28T"); S(28, "W29T"); S(29, "W30T"); S(30, "W31T"); S(31, "W32T"); S(32, "W33T"); S(33, "W34T");
  rows_[34] = TTableRow{};  // invalid
  S(35, "W36T");
  S(36, "W37T").w();
  S(37, "W38T").w().v();
  S(38, "W15T").x(3922);
  S(39, "W40T").w();
  S(40, "W41T").x(0);
  S(41, "W42T"); S(42, "W43T"); S(43, "W44T"); S(44, "W45T");
  S(45, "W46T").w();
  S(46, "W47T");
  P(47, 87);
  S(48, "W49T", RO::EditIn).w();
  Gone(49, "Tabulka je zrušena");
  S(50, "W51T").x(2); S(51, "W52T").x(3); S(52, "W53T").x(4); S(53, "W54T").x(5);
  Gone(54, "Interní chyba: Položka je zrušena");
  S(55, "W56T").x(1).m(8);
  S(56, "W57T", RO::EditIn).x(101);
  S(57, "W58T").x(1); S(58, "W59T").x(2);
  Gone(59, k59.c_str());
  Gone(60, k60.c_str());
  T(61).w();
  S(62, "W63T").x(1);
  S(63, "W64T").x(6); S(64, "W65T").x(7);
  S(65, "W66T").x(-1);
  T(66);
  S(67, "W68T").x(-1);
  S(68, "W69T").x(8);
  S(69, "W70T", RO::EditIn);
  S(70, "WS1T").id();
  T(71);
  S(72, "W73T", RO::EditIn).once();
  S(73, "W74T");
  T(74, "W75T");
  S(75, "W76T").x(3044);
  S(76, "W77T").x(1);
  S(77, "W78T").id();
  S(78, "W79T").id();
  Gone(79, "Zrušeno");
  P(80, 37);
  S(81, "W82T");
  Gone(82, "Tady už neni hledej v aktualizaci.");
  Gone(83, "Bude dostupné v některé z příštích verzí roku.");
  T(84);
  S(85, "W86T");
  S(86, "W87T").x(1);
  Gone(87, "Interní chyba. Tato položka již není k dispozici - kontaktujte prosím naši firmu");
  S(88, "W89T").w().v();
  T(89, "W90T").x(0); T(90, "W90T").x(1);
  P(91, 88);
  P(92, -1);
  S(93, "W94T").w().v();
  S(94, "W95T", RO::Always);
  S(95, "W96T").x(2);
  S(96, "W97T", RO::EditIn).x(2);
  S(97, "W98T").x(4);
  Quiet(98);
  T(99).w();
  S(100, "W101T", RO::EditIn).w();
  S(101, "W102T", RO::EditIn).w();
  T(102).v();
  T(103, "W104T").m(15);
  T(104);
  S(105, "W106T").w();
  S(106, "W107T").w().x(0); S(107, "W108T").w().x(1); S(108, "W109T").w().x(2); S(109, "W110T").w().x(3);
  S(110, "W111T").w().x(1);
  T(111).w();
  P(112, 39);
  S(113, "W114T").w();
  T(114).w(); T(115).w(); T(116).w();
  S(117, "W118T", RO::EditIn);
  P(118, 36);
  T(119, "W120T").w();
  Gone(120, kNemPri);
  Gone(121, "Interní chyba: volána zrušená funkce: U_WPrilPN.VytvorPrilPN. Kontaktujte naši firmu");
  S(122, "W123T").w();
  T(123).w();
  T(124);
  S(125, "W126T", RO::EditIn).x(1).m(-16);
  T(126); T(127, "W128T");
  T(128).w();
  S(129, "W130T", RO::EditIn);
  T(130);
  S(131, "W132T", RO::EditIn).x(1);
  S(132, "W133T").w();
  S(133, "W134T").w().x(2); S(134, "W135T").w().x(3);
  S(135, "W136T").w();
  S(136, "W137T", RO::Always).w().x(6);
  T(137).w(); T(138).w(); T(139).w();
  S(140, "W141T").x(1);
  Gone(141, "Nabídka zrušena 01-2016"); Gone(142, "Nabídka zrušena 01-2016");
  T(143, "W144T").x(2);
  T(144, "W145T");
  S(145, "W146T").x(2); S(146, "W147T").x(3); S(147, "W148T").x(1); S(148, "W149T").x(4);
  S(149, "W150T").x(0);
  S(150, "W151T", RO::EditIn);
  Gone(151, "Interní chyba - tabulka zaručené mzdy pro ZTP již od roku 2017 není k dispozici");
  // Bare rows drop the caller's parameter, filter, selection and link in RunScreen. With the mode
  // fixed at -1 and the Always rule as well, none of the caller's arguments reaches these two
  // screens.
  S(152, "W153T", RO::Always).w().m(-1).bare(); S(153, "W154T", RO::Always).w().m(-1).bare();
  T(154).w().x(0);
  T(155);
  S(156, "W157T").w().v();
  S(157, "W158T", RO::Always).x(0);
  S(158, "W159T", RO::Always);
  P(159, 160);
  S(160, "W161T").w().v();
  Gone(162, "Tabulka platu zdravotníků není prozatím k dispozici.\n\rPokud ji vyžadujete, kontaktujte co nejdříve "
            "naši firmu.");
  S(163, "W164T").w().v();
  T(164, "W165T").x(3);
  T(165).w().x(3);
  T(166).w();
  S(167, "W101T", RO::EditIn).w(); S(168, "W101T", RO::EditIn).w();
  T(169);
  S(170, "W171T", RO::EditIn).x(1).m(-16);
  S(171, "W172T", RO::Edit);
  S(172, "W173T");
  Quiet(173);
  S(174, "W175T").x(0);
  S(175, "W176", RO::Edit).m(2);
  S(176, "W177T", RO::EditIn).w();
  // Form 177 names itself as the next form, as do 179 and 193. That works because DispatchPrepared
  // has a case for each; in its default branch such a row would dispatch itself again for as long
  // as the preparation succeeds.
  P(177, 177); P(178, 177);
  P(179, 179);
  S(180, "W181T").w().id();
  Gone(181, kNemPri);
  S(182, "W183T").x(1);
  P(183, 36);
  S(184, "W185T").m(-20);
  S(185, "W186T");
  T(186, "W187T").x(3);
  S(187, "W188T");
  S(188, "W189T");
  S(189, "W189T", RO::Never);
  S(190, "W191T").x(1).m(8); S(191, "W192T").x(1).m(8);
  T(192).w();
  P(193, 193);
  S(194, "W195T").w().x(0).m(24);
  Quiet(195);
  S(196, "W197T").w().x(1).m(14);
  T(197).w().x(0);
  S(198, "W199T");
  S(199, "W200T", RO::EditIn).x(2);
  S(200, "W201T", RO::EditIn);
  S(201, "W202T").x(1).m(8);
  T(202).x(1);
  S(203, "W204T");
  S(204, "W205T").w();
  P(205, 204);
  S(206, "W207T", RO::EditIn);
  T(207).v();
  S(208, "W209T").w().v();
  S(209, "W210T");
  T(210, "W211T").x(4);
  Quiet(211);
  S(212, "W213T", RO::Edit);
  T(213, "W214T").w().x(3);
  Gone(214, "Upozornění - VPDPP je od 01/2026 zrušeno, použíjte ONZ (nabídka 4.3.8)");
  S(215, "W195T").w().x(0).m(24);
  T(216).w();
  Gone(217, "JMHZ bude k dispozici v některé z příštích aktualizací");
  P(218, 219);
  S(219, "W220T").w().v();
  S(220, "");      // the monthly employer report's rows take their own lock:
  S(221, "W222T"); // their owner registers them whole
  T(222).w(); T(223).w();
  S(224, "W225T");
  S(225, "W226T", RO::EditIn).x(1).m(-22);
  T(226).w();
  S(227, "W228T").x(0).once();
  Quiet(228);
}

const TRows& Rows() {
  static const TRows rows;
  return rows;
}

// What outlives a single dispatch: these values pass between the router, the dispatcher and the
// screens without being arguments. A field added here also belongs in the check registered below,
// which compares each one with its initial value.
struct TDispatchState {
  bool wide_lists = false;
  std::uint8_t variant = 0;
  int follow_up = 0;
  std::vector<std::string> selected_ids;
  TEmployeeListFollowUpRunner follow_up_runner;
};

TDispatchState& State() { return pel::base::CurrentAppContext().LayerState<TDispatchState>(); }

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the table dispatcher's switches", [] { State() = TDispatchState{}; },
    [] {
      const TDispatchState& s = State();
      return !s.wide_lists && s.variant == 0 && s.follow_up == 0 && s.selected_ids.empty() && !s.follow_up_runner;
    });

// Restores the wide-lists switch on every way out.
class TWideListsGuard {
 public:
  // Starts each dispatch with the switch off, so a screen opened from another does not inherit its
  // wide lists; RunScreen turns it on where the row asks for it. With nested dispatches each guard
  // puts back the value it found, so an outer screen gets its wide lists back once the inner one
  // closes.
  TWideListsGuard() : saved_(WideComboLists()) { SetWideComboLists(false); }
  ~TWideListsGuard() { SetWideComboLists(saved_); }
  TWideListsGuard(const TWideListsGuard&) = delete;
  TWideListsGuard& operator=(const TWideListsGuard&) = delete;

 private:
  bool saved_;
};

void SayInvalid() { core::ShowInfoBox(kInvalidTableParameter, 'W'); }

void SayUnavailable(int form) {
  core::ShowInfoBox("Tabulka " + std::to_string(form) + " není v této verzi programu k dispozici.", 'W');
}

bool FundsFileExists() {
  const std::string path = base::StartParams().GetFundsFilePath();
  // With the error code passed in, a path that cannot be queried counts as missing instead of
  // throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// The read-only flag of one opening, worked out afresh each time.
bool ReadOnlyOf(RO rule, bool asked) {
  // Asked, Edit, EditIn and Funds can turn the flag on but not off: with asked true they answer
  // true without checking a right. Always and Never ignore the caller.
  switch (rule) {
    case RO::Asked: return asked;
    case RO::Always: return true;
    case RO::Never: return false;
    case RO::Edit: return asked || !params::UserMayEdit(false, true);
    case RO::EditIn: return asked || !params::UserMayEdit(true, true);
    case RO::Funds:
      return asked || !params::UserMayEdit(false, false) || (params::CompanyParams().IsStateOut() && FundsFileExists());
  }
  return asked;
}

struct TCallerArgs {
  bool read_only = false;
  std::string parameter;
  int row_id = 0;
  tableview::TExtTableIndexFilter* filter = nullptr;
  std::vector<std::string>* selection = nullptr;
  int mode = -1;
  core::TObject* link = nullptr;
};

// Opens the screen of a row, in the reopen loop unless the row says once.
// False when no opener is registered (after saying so).
bool RunScreen(int form, const TTableRow& row, const TCallerArgs& a, const char* code = nullptr,
               int opener_form = -1) {
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(opener_form < 0 ? form : opener_form);
  if (opener == nullptr) {
    SayUnavailable(form);
    return false;
  }
  // Turned on but not off here: the guard in DispatchTableForm has cleared the switch before and
  // restores it afterwards.
  if (row.wide_lists) SetWideComboLists(true);
  bool again = false;
  do {
    // Built anew on each pass, so nothing written into it during one opening reaches the next.
    // Rights and variant are read again too, as they may have changed while the screen was open.
    tableview::TTableFormCall call;
    call.form = form;
    call.table_code = code != nullptr ? code : row.code;
    call.read_only = ReadOnlyOf(row.read_only, a.read_only);
    call.parameter = row.bare ? std::string() : a.parameter;
    call.has_extra = row.has_extra;
    call.extra = row.extra;
    call.row_id = row.pass_row_id ? a.row_id : 0;
    call.filter = row.bare ? nullptr : a.filter;
    call.selection = row.bare ? nullptr : a.selection;
    call.mode = row.fixed_mode ? row.mode : a.mode;
    call.variant = TableVariant();
    call.link = row.bare ? nullptr : a.link;
    const tableview::TOpeningLink link(call.link);
    again = (*opener)(call);
  } while (again && !row.once);
  return true;
}

// False either because nothing is registered, which is reported here, or because the preparation
// itself said no, which adds no message here. The callers stop in both cases.
bool Prepare(int form, std::uint8_t variant) {
  const tableview::TTableFormPreparation* prep = tableview::TableFormPreparation(form);
  if (prep == nullptr) {
    SayUnavailable(form);
    return false;
  }
  return (*prep)(variant);
}

void DispatchPrepared(int form, const TTableRow& row, const TCallerArgs& a) {
  switch (form) {
    case 177:
    case 178: {
      // The preparation gets its variant from this value, 1 for form 177 and 2 for form 178, so it
      // has to be set before Prepare is called.
      SetTableVariant(form == 177 ? 1 : 2);
      if (!Prepare(form, TableVariant())) return;
      // Both rows show the list of the first variant.
      const tableview::TTableFormOpener* opener = tableview::TableFormOpener(177);
      if (opener == nullptr) return SayUnavailable(form);
      bool again = false;
      do {
        // Set on each pass, since form 178 arrives with 2 from its preparation and a screen may
        // leave another value behind.
        SetTableVariant(1);
        tableview::TTableFormCall call;
        call.form = form;
        call.read_only = a.read_only;
        call.parameter = a.parameter;
        call.filter = a.filter;
        call.selection = a.selection;
        call.mode = a.mode;
        call.variant = 1;
        // A grid form that asked for these data gets the chosen row back.
        call.link = a.link;
        const tableview::TOpeningLink link(call.link);
        again = (*opener)(call);
      } while (again);
      return;
    }
    case 159:
      if (!Prepare(form, TableVariant())) return;  // the preparation shows its protocols itself
      // Switches to the other variant after the preparation has run with the old one: 1 becomes 0,
      // and 0 or any other value becomes 1. Form 160 then reads the new value, which is not put
      // back here.
      SetTableVariant(TableVariant() == 1 ? 0 : 1);
      OpenTableForm(160, a.read_only, a.parameter, a.filter, a.selection, a.mode, a.link);
      return;
    case 118:
    case 183:
      if (!Prepare(form, TableVariant())) return;
      // The caller's own arguments are not passed on. The mode tells the two forms apart: 118
      // gives 7, and 183 gives 23, for which DispatchScreen replaces the code of row 36 with
      // W185T.
      OpenTableForm(36, false, "", nullptr, nullptr, form == 118 ? 7 : 23);
      return;
    case 91:
      // Goes on to RunScreen directly with row 88, without a second dispatch; the guard already
      // held by this one covers the wide lists that row 88 turns on.
      if (!Prepare(form, TableVariant())) return;
      (void)RunScreen(88, TableRowOf(88), a);
      return;
    case 179:
    case 193:
      // The table's row is of the Prepared kind and says nothing about a screen, so a plain row is
      // made up for the call: no table code, the caller's read-only flag and mode, opened once.
      if (!Prepare(form, TableVariant())) return;
      (void)RunScreen(form, TTableRow{.kind = Kind::Screen, .once = true}, a);
      return;
    default:
      if (!Prepare(form, TableVariant())) return;
      if (row.then_form >= 0)
        OpenTableForm(row.then_form, a.read_only, a.parameter, a.filter, a.selection, a.mode, a.link);
      return;
  }
}

void DispatchScreen(int form, const TTableRow& row, const TCallerArgs& a) {
  switch (form) {
    case 7: {
      // The employee list and the follow-up the user chose in it.
      bool again = true;
      while (again) {
        // Clears what an earlier list left, ids included, through the default empty vector.
        // Otherwise closing the list without a choice could repeat the old follow-up.
        SetEmployeeListFollowUp(0);
        if (!RunScreen(form, row, a)) return;
        const int follow_up = EmployeeListFollowUp();
        // Has to be a copy: SelectedEmployeeIds returns a reference into the state, which the next
        // line empties.
        const std::vector<std::string> ids = SelectedEmployeeIds();
        SetEmployeeListFollowUp(0);
        again = false;
        // Other codes, 0 included, end the loop, and so does a missing runner. If the user chose
        // 108 and the runner answers true, the list opens again with a cleared follow-up.
        if ((follow_up == 108 || follow_up == 109 || follow_up == 110 || follow_up == 111 || follow_up == 120) &&
            State().follow_up_runner)
          again = State().follow_up_runner(follow_up, ids);
      }
      return;
    }
    case 36:
      if (a.mode == 23) {
        (void)RunScreen(form, row, a, "W185T");
        return;
      }
      break;
    case 61:
    case 123:
      try {
        (void)RunScreen(form, row, a);
      } catch (const std::exception&) {
        core::ShowInfoBox(form == 61 ? "Kovra : Chyba při práci se souborem TALLYHUB - 2.1"
                                     : "Kovra : Chyba při práci se souborem TALLYHUB Dazud - 2.1",
                          'W');
      }
      return;
    case 207:
      // Row 207 has the plain Asked rule, so the edit right is checked here. A read-only call is
      // refused with a message instead of being opened.
      if (a.read_only || ReadOnlyOf(RO::EditIn, false)) {
        core::ShowInfoBox("Nemáte práva pro editaci nebo nelze editovat", 'W');
        return;
      }
      {
        // The import's opener answers whether it imported.
        const tableview::TTableFormOpener* opener = tableview::TableFormOpener(207);
        if (opener == nullptr) return SayUnavailable(form);
        tableview::TTableFormCall call;
        call.form = form;
        call.parameter = a.parameter;
        call.filter = a.filter;
        call.selection = a.selection;
        call.mode = a.mode;
        call.variant = TableVariant();
        call.link = a.link;
        bool imported = false;
        {
          // The inner block ends the link's life before form 40 is opened below, which sets up its
          // own.
          const tableview::TOpeningLink link(call.link);
          imported = (*opener)(call);
        }
        if (imported && TableVariant() == 2)
          OpenTableForm(40, a.read_only, a.parameter, a.filter, a.selection, a.mode, a.link);
      }
      return;
    case 126:
    case 127:
    case 130: (void)params::CompanyParams(); break;
    default: break;
  }
  (void)RunScreen(form, row, a);
}

// The read-only flag and mode of the table action types; the filter goes
// only to the types listed.
struct TActionType {
  // Both values are handed to OpenTableForm as the caller's, so the form's row has the last word:
  // a fixed mode or a read-only rule there can override them.
  bool read_only;
  int mode;
};

bool ActionTypeRow(int type, TActionType& out) {
  struct Entry {
    // Shorter lists are padded with zeros by the initialisation, and the test for 0 in the search
    // keeps that padding from matching.
    std::array<int, 6> types;  // 0 ends the list
    bool read_only;
    int mode;
  };
  // Type 8 gives form 7, read-only, in mode -9. The entry for 27 and 49 repeats the defaults of
  // unlisted types, so its effect is to let their filter through.
  static const Entry kTypes[] = {
      {{1}, false, -19},
      {{7, 13, 19, 20, 21, 23}, true, -1},
      {{8, 87}, true, -9},
      {{10, 201}, false, -18},
      {{12, 132}, false, -4},
      {{14, 25}, false, 4},
      {{24}, false, -3},
      {{27, 49}, false, -1},
      {{37}, false, 7},
      {{38, 81}, false, 6},
      {{40, 113}, false, -8},
      {{56}, false, 8},
      {{70}, false, -2},
      {{74}, false, -11},
      {{77, 111, 134, 135}, true, -10},
      {{82}, true, -13},
      {{89, 92}, false, -12},
      {{93, 156, 157, 178, 179, 180}, false, 13},
      {{94}, false, 20},
      {{114}, false, -17},
      {{121, 122}, false, 21},
      {{141}, true, -14},
      {{160, 161}, false, 33},
      {{182}, false, 14},
      {{183}, true, -666},
      {{209}, false, 35},
      {{219, 220}, false, 36},
      {{221, 222}, false, 16},
      {{228}, false, 37},
  };
  for (const Entry& e : kTypes)
    for (int t : e.types)
      if (t != 0 && t == type) {
        out = {e.read_only, e.mode};
        return true;
      }
  return false;
}

}  // namespace

const TTableRow& TableRowOf(int form) { return Rows().At(form); }

bool WideComboLists() { return State().wide_lists; }
void SetWideComboLists(bool on) { State().wide_lists = on; }
std::uint8_t TableVariant() { return State().variant; }
void SetTableVariant(std::uint8_t variant) { State().variant = variant; }

int EmployeeListFollowUp() { return State().follow_up; }
// Calling it with the follow-up alone also empties the ids. They are taken by value, so passing
// the vector returned by SelectedEmployeeIds is allowed.
void SetEmployeeListFollowUp(int follow_up, std::vector<std::string> selected_ids) {
  State().follow_up = follow_up;
  State().selected_ids = std::move(selected_ids);
}
const std::vector<std::string>& SelectedEmployeeIds() { return State().selected_ids; }
void SetEmployeeListFollowUpRunner(TEmployeeListFollowUpRunner runner) {
  State().follow_up_runner = std::move(runner);
}

void DispatchTableForm(int form, bool read_only, const std::string& parameter, int row_id,
                       tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection, int mode,
                       core::TObject* link) {
  TWideListsGuard guard;
  const TCallerArgs args{read_only, parameter, row_id, filter, selection, mode, link};
  const TTableRow& row = TableRowOf(form);
  switch (row.kind) {
    case Kind::Invalid: SayInvalid(); return;
    case Kind::Withdrawn: core::ShowInfoBox(row.message, 'W'); return;
    case Kind::Silent: return;
    case Kind::Prepared: DispatchPrepared(form, row, args); return;
    case Kind::Screen: DispatchScreen(form, row, args); return;
  }
}

void OpenTableForm(int form, bool read_only, const std::string& parameter, tableview::TExtTableIndexFilter* filter,
                   std::vector<std::string>* selection, int mode, core::TObject* link) {
  DispatchTableForm(form, read_only, parameter, 0, filter, selection, mode, link);
}

void RunTableActionWithFilter(int action_type, tableview::TExtTableIndexFilter* filter) {
  if (action_type <= 0) {
    core::ShowInfoBox(kMissingTableParameter, 'W');
    return;
  }
  // A type past the form numbers is refused as it stands; taken modulo the
  // byte width it would open one of the low forms instead.
  if (action_type - 1 > kLastTableForm) {
    SayInvalid();
    return;
  }
  // Defaults for unlisted types: type 9 opens form 8 with read-only off and mode -1, and a filter
  // given for it is dropped without a message. Type 24 is listed, so form 23 gets the filter and
  // mode -3.
  TActionType t{false, -1};
  const bool listed = ActionTypeRow(action_type, t);
  OpenTableForm(action_type - 1, t.read_only, "", listed ? filter : nullptr, nullptr, t.mode);
}

void RunTableAction(int action_type) { RunTableActionWithFilter(action_type, nullptr); }

void RunTableActionWithFlag(int action_type, std::uint8_t variant) {
  // Set first because the dispatcher reads the variant from the shared state. It is not put back
  // afterwards, so later dispatches see it until it is set again.
  SetTableVariant(variant);
  RunTableAction(action_type);
}

int CodeListForm(int kind) {
  struct Entry {
    int kind, form;
  };
  // Several kinds may share a form, as 5 and 10 do with 31. Form 0 is a valid target, for kind 13,
  // so an unknown kind such as 11 needs the answer -1, and callers have to test for at least 0.
  static constexpr Entry kKinds[] = {
      {1, 27},    {2, 28},    {3, 29},    {4, 30},    {5, 31},    {6, 32},    {7, 33},    {8, 35},
      {9, 12},    {10, 31},   {12, 14},   {13, 0},    {14, 3},    {15, 38},   {16, 41},   {17, 42},
      {18, 4},    {19, 62},   {20, 15},   {21, 7},    {22, 113},  {23, 135},  {24, 150},  {25, 17},
      {26, 199},  {27, 203},  {54, 53},   {57, 56},   {65, 64},   {69, 68},   {76, 75},   {122, 122},
      {123, 57},  {124, 58},  {125, 60},  {126, 97},  {127, 172}, {128, 173}, {129, 98},  {177, 176},
      {210, 209},
  };
  for (const Entry& e : kKinds)
    if (e.kind == kind) return e.form;
  return -1;
}

void SelectFromCodeListTable(int kind, int column, const std::string& current, std::string& chosen, bool read_only,
                             bool no_return, tableview::TExtTableIndexFilter* filter) {
  // Done before current is copied, so the two arguments must be different strings. It also means
  // that chosen is empty on the early way out.
  chosen.clear();
  // The list starts with the current value as its one line and goes to the screen as the
  // selection. If the kind has no form, or the screen leaves the list alone, column 0 gives the
  // current value back and column 1 gives an empty text.
  std::vector<std::string> list{current};
  const int form = CodeListForm(kind);
  if (form >= 0) {
    const int mode = kind == 18 ? (no_return ? -9 : 9) : (no_return ? -1 : 3);
    const std::string parameter = kind == 9 ? "1" : std::to_string(column);
    OpenTableForm(form, read_only, parameter, filter, &list, mode);
  }
  if (no_return || list.empty()) return;
  // A list shorter than the column asks for gives an empty text, not a
  // read past its end.
  if (column >= 0 && static_cast<std::size_t>(column) < list.size()) chosen = list[static_cast<std::size_t>(column)];
}

void PickCodeListValueFiltered(int kind, bool recreate_parameters, int column, std::string& chosen, bool no_return,
                               tableview::TExtTableIndexFilter* filter, const std::string& current) {
  SelectFromCodeListTable(kind, column, current, chosen, true, no_return, filter);
  // Several screens free the company parameters when they close.
  if (recreate_parameters && params::CompanyParamsOrNull() == nullptr) (void)params::CompanyParams();
  // The dispatcher has put the switch back to what it was before the screen. It is turned on here
  // for the caller and stays on until a dispatch around this call ends or it is set again.
  SetWideComboLists(true);
}

void PickCodeListValueAt(int kind, bool recreate_parameters, int column, std::string& chosen, bool no_return,
                         const std::string& current) {
  PickCodeListValueFiltered(kind, recreate_parameters, column, chosen, no_return, nullptr, current);
}

void PickCodeListValue(int kind, bool recreate_parameters, const std::string& current, std::string& chosen,
                       bool no_return) {
  PickCodeListValueAt(kind, recreate_parameters, 1, chosen, no_return, current);
}

}  // namespace pel::mainwindow
