/*
 * Carries one master record through an editing session: opening, link actions, saving and closing.
 * Open settles the rights, locks and rereads the record, repairs it in memory and keeps the images
 * that later saves compare with. SetAsMainEmployment and PutIntoRegister change other employees'
 * records in memory and hold them locked; Save then writes them together with the edited record or
 * puts back what it wrote. Close restores link changes that were never saved. Lock slot 0 belongs
 * to the edited record, slots from 1 up to the linked ones.
 */
#include "editors/master/engine/MasterEditorEngine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <ranges>
#include <set>
#include <string>
#include <string_view>

#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/TExtObjectList.h"
#include "editors/master/engine/ConcurrentLinks.h"
#include "payrolldata/masterrules/birth_number_rules.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "base/files/S_Soubor.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/Udaj_spec.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/master_change_log.h"
#include "records/notes/EmployeeNoteFile.h"
#include "records/logs/log_record_io.h"
#include "core/app/current_user.h"
#include "platform/bytes/record.h"
#include <optional>

namespace pel::editors::master {

namespace kmen = pel::master::kmen;
using pel::master::KmenImage;
using pel::master::TExtObjectListKmen;
using pel::master::TKmenStream;
using pel::master::Type_Kmen_obj;

namespace {

constexpr int kCostCentreItem = 254;
constexpr int kDisplayNameItem = 2999;
constexpr int kLinkSlots = 12;
constexpr int kIdentityChangeItem = 1623;
constexpr const char* kConcurrentLimitText = "Počet souběhů překonal limit\rKontaktujte prosím naši firmu";

std::string line_of(const Type_Kmen_obj& main) {
  auto& m = const_cast<Type_Kmen_obj&>(main);
  return std::to_string(main.PersonalNumber()) + " " + m.ItemTextByCode(kDisplayNameItem, 0);
}

// The main employment's record as the file holds it now: another user may
// have changed it since the list was loaded.
void refresh_from_file(TExtObjectListKmen& list, Type_Kmen_obj& main) {
  // Replaces the record in memory, unsaved changes included, so callers make their own changes
  // after this call. When nothing can be read the record stays as it was. The stream's
  // read-through setting is put back to what the caller had.
  TKmenStream* stream = list.FileStream();
  if (stream == nullptr) return;
  const bool through = stream->GetReadThrough();
  stream->SetReadThrough(true);
  KmenImage image;
  if (stream->ReadRecord(image, main.FPos(), false, false) != pel::master::TReadLockResult::NotRead) {
    main.SetRecord(std::move(image), false);
  }
  stream->SetReadThrough(through);
}

// One write of the main employment's record under lock slot 1, released
// afterwards whatever happened; a lock another user holds leaves the file
// as it is and says so.
bool write_main_locked(TExtObjectListKmen& list, Type_Kmen_obj& main, const std::string& situation) {
  TKmenStream* stream = list.FileStream();
  if (stream == nullptr) return false;
  stream->AddLockSlot();
  bool written = false;
  if (stream->LockRecordInSlot(1, main.FPos())) {
    KmenImage image;
    main.CopyRecordTo(image);
    written = stream->WriteRecord(image, false);
  } else {
    // Memory must not pretend a repair the file never got.
    refresh_from_file(list, main);
    core::InformOk("Info", situation + "\r" + line_of(main) + "\rovšem jiný uživatel již tento záznam používá" +
                               "\rUkončete prosím práci se zaměstnancem a zkuste později");
  }
  stream->UnlockFromSlot(1);
  return written;
}

// Links are employee ids in slots 1 to kLinkSlots; 0 marks a free slot.
std::int32_t slot(const Type_Kmen_obj& r, int i) { return r.m().i32(kmen::SOUBEHID, i); }
void set_slot(Type_Kmen_obj& r, int i, std::int32_t v) { r.m().set_i32(kmen::SOUBEHID, v, i); }

// Item texts as the change log compares them: trimmed.
std::string item_text(Type_Kmen_obj& r, int code) { return core::TrimSpaces(r.ItemTextByCode(code, 0)); }

}  // namespace

// The order of the tests is the order of precedence: the company's ban, the access state, the
// cancelled employee before a personnel clerk, the archive. A cancelled employee in the archive
// therefore gets the clerk's message when a clerk opens him, not the archive's.
TOpeningDecision DecideOpeningRights(const TOpeningFacts& f) {
  TOpeningDecision d;
  if (!f.company_allows_editing) {
    d.read_only = true;
    d.note_read_only = true;
    d.regis_poj_enabled = false;
    d.status_text = "Nemáte povolenou editaci kmene";
  } else {
    std::string message = f.access_message;
    if (f.access_state > 1) {
      d.read_only = true;
      // With an access state above 1 the record is locked but its note may stay writable: for
      // states other than 2 and 8, provided the notes list exists.
      d.note_read_only = f.access_state == 8 || f.access_state == 2 || !f.notes_list_exists;
    } else {
      d.note_read_only = !f.notes_list_exists;
      if (f.cancelled && f.personnel_clerk) {
        d.read_only = true;
        message = "Personální účetní nemůže editovat zrušeného zaměstnance";
      } else if (f.archive) {
        d.read_only = true;
        message = "V archívu nelze editovat zaměstnance";
        d.regis_poj_enabled = false;
      }
    }
    d.status_text = message;
  }
  // A preview locks the record and leaves the note's own right as decided above; Open sets the
  // status text of a preview.
  if (f.preview_in) d.read_only = true;
  return d;
}

TEditorMode EditorModeOf(bool read_only, bool state_out, int processed_month, bool preview_in) {
  if (!read_only) return TEditorMode::Editable;
  // Month 1 has no view after computation: a read-only opening there is Locked, even for a
  // preview. In month 5 with state_out it is PreviewIN or AfterComputation.
  if (state_out && processed_month != 1) return preview_in ? TEditorMode::PreviewIN : TEditorMode::AfterComputation;
  return TEditorMode::Locked;
}

const char* ModeText(TEditorMode mode) {
  switch (mode) {
    case TEditorMode::Editable: return "    IN  ";
    case TEditorMode::AfterComputation: return "    OUT  ";
    case TEditorMode::PreviewIN: return "    náhled na IN  ";
    case TEditorMode::Locked: break;
  }
  return "Lock IN  ";
}

std::string EditorCaption(TEditorMode mode, const std::string& period_text, const std::string& surname,
                          const std::string& first_name, std::int32_t personal_number) {
  return std::string("Aktualizace kmenového souboru") + ModeText(mode) + period_text + "  -  " + surname + " " +
         first_name + " (" + std::to_string(personal_number) + ")";
}

std::vector<std::int32_t> EmployeeIdsOfMasterFile(TKmenStream& stream) {
  std::vector<std::int32_t> ids;
  const std::int32_t count = stream.GetRecordCount();
  // Record 0 is left out; employees are read from number 1 up to count - 1.
  for (std::int32_t n = 1; n < count; ++n) {
    KmenImage image;
    if (!stream.ReadRawRecord(image, n)) break;
    ids.push_back(image.m().i32(kmen::ID_ZAM));
  }
  // The order is needed by ShowMainEmployment, which looks ids up with binary_search.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Gives the text for the main employment: "0" for none or an unusable one, "Archív", or its
// personal number. On the way it mends the main employment's link list: duplicates go, and a
// missing link to this record is added. read_only silences the two warnings about a wrong link.
std::string ShowMainEmployment(TExtObjectListKmen& list, Type_Kmen_obj& record, bool read_only) {
  if (record.m().u8(kmen::SOUBEH) == 0) return "0";
  if (list.SourceKind == 4) return "Archív";
  const std::int32_t main_id = record.m().i32(kmen::SOUBEHOSCIS_ID);
  Type_Kmen_obj* main = main_id > 0 ? list.FindById(main_id) : nullptr;
  if (main == nullptr) {
    if (!read_only) core::InformOk("Varování", "Zaměstnanec je chybně navázán na hlavní pracovní poměr");
    return "0";
  }
  // The repairs below write the whole main record back, so they must start from what the file
  // holds now and not from the list's copy.
  refresh_from_file(list, *main);
  if (main->WorkStatus() >= 8) {
    if (!read_only) {
      core::InformOk("Varování", "Zaměstnanec je chybně navázán na zrušený pracovní poměr os.čís: " +
                                     std::to_string(main_id) + " zadejte si jiný.");
    }
    return "0";
  }

  // Duplicates: each link once.
  bool removed = false;
  // Slots holding 5, 7, 5, 9 become 5, 7, 9, 0: the later duplicate goes and the rest moves up one
  // slot.
  for (int i = 1; i < kLinkSlots; ++i) {
    if (slot(*main, i) == 0) continue;
    int j = i + 1;
    while (j <= kLinkSlots) {
      if (slot(*main, j) != 0 && slot(*main, j) == slot(*main, i)) {
        // After the shift slot j holds a value not compared yet, so j advances only when nothing
        // was removed.
        for (int k = j; k < kLinkSlots; ++k) set_slot(*main, k, slot(*main, k + 1));
        set_slot(*main, kLinkSlots, 0);
        removed = true;
      } else {
        ++j;
      }
    }
  }
  if (removed) {
    (void)write_main_locked(list, *main,
                            "Je zapotřebí \"zamknout\" záznam (musíme odstranit dulicity seznamu souběhů v hlavním PP)");
  }

  const std::int32_t own_id = record.EmployeeId();
  int free_slot = 0;
  bool found = false;
  // Remembers the first free slot while searching for the own id; it is used only if the id is not
  // found.
  for (int i = 1; i <= kLinkSlots && !found; ++i) {
    if (slot(*main, i) == own_id) found = true;
    else if (slot(*main, i) == 0 && free_slot == 0) free_slot = i;
  }
  if (!found) {
    if (free_slot == 0) {
      core::InformOk("Info", "V hlavním poměru k tomuto souběhu není na tento souběh odkaz,\r"
                             "ale již je dosažen limit pro jeho přidání.\r"
                             "Po odkliknutí provedeme kontrolu všech odkazů pro nápravu");
      // A link is dangling only when the master file has no such employee:
      // the caller's list may have been loaded without some of them.
      std::vector<std::int32_t> ids;
      if (TKmenStream* stream = list.FileStream()) ids = EmployeeIdsOfMasterFile(*stream);
      const auto exists = [&](std::int32_t id) {
        return list.FindById(id) != nullptr || std::binary_search(ids.begin(), ids.end(), id);
      };
      // last is the first slot behind the links still kept. A dangling link is overwritten by the
      // last kept one, whose slot is then emptied; i stays, so that the moved link is tested too.
      // If slot 4 alone dangles, it takes the link of slot 12, and slot 12 becomes free.
      int last = kLinkSlots + 1;
      int i = 1;
      while (i < last) {
        if (exists(slot(*main, i))) {
          ++i;
        } else {
          --last;
          set_slot(*main, i, slot(*main, last));
          set_slot(*main, last, 0);
        }
      }
      // last never moved: all twelve links lead to existing employees, so there is no room and
      // free_slot stays 0.
      if (last == kLinkSlots + 1) {
        core::InformOk("Info", "Nejde \"vyčistit\" seznam souběhů v hlavním PP - příliš mnoho souběhů\r" +
                                   line_of(*main) + "\rKontaktujte prosím co nejdříve naši firmu");
      } else {
        free_slot = last;
      }
      (void)write_main_locked(list, *main,
                              "Je zapotřebí \"zamknout\" záznam (pokus o \"vyčištění\" seznamu souběhů v hlavním PP)");
    }
    if (free_slot != 0) {
      set_slot(*main, free_slot, own_id);
      (void)write_main_locked(list, *main, "Je zapotřebí \"zamknout\" záznam (oprava seznamu souběhů v hlavním PP)");
    }
  }
  // The links hold employee ids, but the window shows the personal number.
  return std::to_string(main->PersonalNumber());
}

// ---- the session ----------------------------------------------------------------------

void TMasterEditorSession::Open(TExtObjectListKmen& list, Type_Kmen_obj& record, const TOpeningFacts& facts,
                                const TOpeningEnv& env) {
  // List and record are borrowed, not copied: what the session changes shows in the caller's list
  // at once, before any save.
  list_ = &list;
  record_ = &record;
  lock_held_ = false;
  multi_user_ = env.multi_user;
  OpenFailed = false;
  AutoRepaired = SaveWithoutAsking = false;
  ListRefreshNeeded = false;
  SavedWhileOpen = false;

  const TOpeningDecision d = DecideOpeningRights(facts);
  ReadOnlyMode = d.read_only;
  NoteReadOnly = d.note_read_only;
  RegisPojEnabled = d.regis_poj_enabled;
  StatusText = d.status_text;

  if (!ReadOnlyMode) {
    // The lock read refreshes the record from the file; another user's lock
    // leaves the opening read-only. A single-user installation locks too:
    // two windows or programs of one user must not overwrite each other.
    if (!env.multi_user && list.FileStream() != nullptr) (void)list.FileStream()->LockRecordsAlways();
    const auto r = list.LockForChange(record, true);
    if (r != pel::master::TReadLockResult::Read) {
      ReadOnlyMode = true;
      StatusText = kStatusLockedByOther;
    } else {
      lock_held_ = true;
    }
    // The lock read has already brought a cancelled employee's record up to date; the lock itself
    // is given back at once, because the session becomes read-only below and must not block
    // others.
    if (facts.cancelled && list.FileStream() != nullptr) {
      list.FileStream()->UnlockAll();
      lock_held_ = false;
    }
  }
  if (!env.multi_user && list.FileStream() != nullptr && !facts.preview_in) {
    // Without record locks the list's copy may be older than the file (a
    // save of another screen since the list was loaded): the editor shows,
    // and its save starts from, what the file holds.
    refresh_from_file(list, record);
  }
  // These texts come after the locking on purpose: "cancelled" replaces the message about another
  // user's lock, and a preview's text replaces both.
  if (facts.cancelled) {
    ReadOnlyMode = true;
    StatusText = kStatusCancelled;
  }
  if (facts.preview_in) StatusText = kStatusPreviewIN;
  const std::uint8_t status = record.WorkStatus();
  ChecksOff = status == 30 || status == 31 || status == 40 || status == 50 || facts.cancelled;

  // What the save compares with to know its own changes; the repairs of
  // the opening are among them.
  record.CopyRecordTo(opened_);
  if (!ReadOnlyMode) RepairAtOpening(env);

  // The mode is worked out only now, because a failed lock or a cancelled employee may have made
  // the session read-only since the rights were decided.
  Mode = EditorModeOf(ReadOnlyMode, env.state_out, env.processed_month, facts.preview_in);
  if (ReadOnlyMode) ChecksOff = true;
  Caption = EditorCaption(Mode, env.period_text, record.m().text(kmen::PRIJMENI), record.m().text(kmen::KRESTNI),
                          record.PersonalNumber());
  MainEmploymentText = ShowMainEmployment(list, record, ReadOnlyMode);
  // Taken after the repairs, so that only later edits can make the fingerprints differ.
  TakeFingerprints();
  identity_change_code_ = static_cast<std::uint8_t>(record.ItemIntegerByCode(kIdentityChangeItem, 0));
  // The change log compares with this image, taken after the repairs, while saving compares with
  // opened_, taken before them. The opening's repairs are thus written to the file but not logged
  // as the user's changes.
  record.CopyRecordTo(OriginalRecord);
}

void TMasterEditorSession::TakeFingerprints() {
  Type_Kmen_obj& r = *record_;
  // Joins the trimmed texts in upper case, so a change of letter case or of outer spaces alone
  // does not count as a change.
  const auto key = [&r](std::initializer_list<int> items) {
    std::string k;
    for (int code : items) k += core::TrimSpaces(r.ItemTextByCode(code, 0));
    return core::utf8_upper(k);
  };
  name_key_ = key({376, 377});
  address_key_ = key({385, 386, 387, 388, 389, 439});
  temporary_address_key_ = key({899, 900, 901, 902, 903});
}

// Compares the fingerprints taken last with fresh ones and notes differences in a decimal code:
// units for the name, tens for the address, hundreds for the temporary address. Code 10 becomes 11
// when the name changes, and stays 11 when it changes again. The new fingerprints replace the old
// ones here, so a caller whose save fails must put the old ones back.
void TMasterEditorSession::UpdateIdentityChangeCode() {
  const std::string name = name_key_;
  const std::string address = address_key_;
  const std::string temporary = temporary_address_key_;
  TakeFingerprints();
  // Each digit says once that its part changed since the last filing.
  int code = identity_change_code_;
  if (name != name_key_ && code % 10 != 1) code += 1;
  if (address != address_key_ && code / 10 % 10 != 1) code += 10;
  if (temporary != temporary_address_key_ && code / 100 % 10 != 1) code += 100;
  identity_change_code_ = static_cast<std::uint8_t>(code);
  // A code of 0 is not written, so the record's item is left alone when there is nothing to tell.
  if (code != 0) (void)record_->SetItemByCode(kIdentityChangeItem, 0, std::to_string(code));
}

// Changes the record in memory only. The flags tell that a save is due although the user edited
// nothing; the file gets the repairs with the next successful Save.
void TMasterEditorSession::RepairAtOpening(const TOpeningEnv& env) {
  Type_Kmen_obj& r = *record_;
  // An empty birth surname takes the surname; an empty surname gives
  // nothing to take.
  std::string birth_surname = r.m().text(kmen::RODNEJMENO);
  const std::string surname = r.m().text(kmen::PRIJMENI);
  if (!core::TrimSpaces(surname).empty() && payrolldata::FillBirthSurname(birth_surname, surname)) {
    r.m().set_text(kmen::RODNEJMENO, birth_surname);
    AutoRepaired = SaveWithoutAsking = true;
  }
  const std::int32_t centre = r.ItemIntegerByCode(kCostCentreItem, 0);
  // An empty cost centre takes the value of UTVAR. The check against the table is in the other
  // branch, so a value just taken over is not tested in this opening, and without the callback no
  // centre is.
  if (centre == 0) {
    (void)r.SetItemByCode(kCostCentreItem, 0, std::to_string(r.m().i32(kmen::UTVAR)));
    AutoRepaired = SaveWithoutAsking = true;
  } else if (env.cost_centre_exists && !env.cost_centre_exists(centre)) {
    core::InformOk("Upozornění", "Zaměstnanec má zadáno na údaji 59b - nákladové středisko,\r"
                                 "které není uvedeno v tabulce 2.9.1. Seznam středisek.\r"
                                 "Chybná hodnota nákladového střediska je: " +
                                     r.ItemTextByCode(kCostCentreItem, 0) +
                                     "\rMusíme hodnotu vynulovat. Zadejte si buď nové nebo opravte seznam středisek.");
    (void)r.SetItemByCode(kCostCentreItem, 0, "0");
    AutoRepaired = SaveWithoutAsking = true;
  }
}

// Blocks every later Save of this session. Close looks at OpenFailed as well, so that a lock left
// on the stream is released even when lock_held_ was never set.
void TMasterEditorSession::MarkOpenFailed() {
  OpenFailed = true;
  ReadOnlyMode = true;
  ChecksOff = true;
  AutoRepaired = SaveWithoutAsking = false;
}

// Everything that can refuse the save comes first, while nothing is written: the rights, the
// damaged file, the released rows, the lock. Then links and identity code are set in memory, all
// records are written as one step, and only after success do the comparison images move on and the
// logs get their entries.
TSaveOutcome TMasterEditorSession::Save(const TSaveSteps& steps) {
  if (record_ == nullptr || list_ == nullptr) return TSaveOutcome::NotSaved;
  if (ReadOnlyMode || OpenFailed) {
    // Nothing of a read-only opening reaches the master file.
    return TSaveOutcome::NotSaved;
  }
  if (list_->DataDamaged) {
    core::InformOk("Chyba", "Kmen je poškozen, záznam zaměstnance nelze uložit");
    return TSaveOutcome::NotSaved;
  }
  if (steps.release_table) {
    bool released = false;
    try {
      released = steps.release_table();
    } catch (const std::exception&) {
      // Nothing of the record is written while its released rows are unknown.
      core::InformOk("Info", "Při kontrole řádků do: Exekuce po dokladech (oddeponování nebo jeho zrušení)\r"
                             "došlo k chybě. Překontrolujte prosím daná data - zatím je neukládáme\r"
                             "Kontaktujte prosím naši firmu");
      return TSaveOutcome::NotSaved;
    }
    if (!released) {
      // The user must know the record stayed as it was on disk.
      core::InformOk("Info", "Údaje zaměstnance nebyly uloženy");
      return TSaveOutcome::NotSaved;
    }
  }
  TKmenStream* stream = list_->FileStream();
  // The record is written only under the lock its opening took.
  if (stream == nullptr || !lock_held_ || !stream->IsRecordLockedInSlot(0, record_->FPos())) {
    core::InformOk("Info", "Záznam zaměstnance není zamknut, údaje nebyly uloženy");
    return TSaveOutcome::NotSaved;
  }
  // Set only when the link chosen in the combo changed the main employment's record. That record
  // then comes back locked in slot 1, and both ways out below must release it.
  Type_Kmen_obj* main = nullptr;
  // A link action has set the links already, under locks of its own.
  if (steps.main_personal_number && list_->SourceKind != 4 && held_main_ == nullptr && held_earlier_ == nullptr)
    main = LinkConcurrentEmployment(*steps.main_personal_number);
  // UpdateIdentityChangeCode overwrites these four, so they are kept for a save that fails;
  // otherwise the next attempt would see no change of name or address.
  const std::string name = name_key_;
  const std::string address = address_key_;
  const std::string temporary = temporary_address_key_;
  const std::uint8_t code = identity_change_code_;
  UpdateIdentityChangeCode();
  // The record first, then whatever a link action or the combo's link
  // changed in other employees' records.
  std::vector<Type_Kmen_obj*> records{record_};
  if (main != nullptr) records.push_back(main);
  if (held_main_ != nullptr) records.push_back(held_main_);
  records.insert(records.end(), relinked_.begin(), relinked_.end());
  if (held_earlier_ != nullptr) records.push_back(held_earlier_);
  if (!WriteAllOrNothing(records, steps)) {
    // A link action's records stay held and changed, as the window shows
    // them: saving again writes them all, closing puts them back. Released
    // here, a second save would write the record without its links.
    if (main != nullptr) {
      // The main employment keeps what its file holds; its lock goes.
      refresh_from_file(*list_, *main);
      stream->UnlockFromSlot(1);
    }
    // Nothing was saved: what changed is still to be told next time.
    name_key_ = name;
    address_key_ = address;
    temporary_address_key_ = temporary;
    identity_change_code_ = code;
    return TSaveOutcome::NotSaved;
  }
  // What others changed is theirs, not this save's change log; the next
  // save compares with what this one wrote.
  pel::master::TakeChangedFields(edited_, record_->Image(), OriginalRecord);
  // The file's form of the record: a value it does not keep is changed
  // again by the next save that sets it.
  record_->CopyRecordTo(opened_);
  if (TKmenStream* written = list_->FileStream()) {
    // Reads the record back from the file as the new base for comparison. If that fails, the copy
    // from memory taken just above stays in use.
    const bool through = written->GetReadThrough();
    written->SetReadThrough(true);
    KmenImage stored;
    if (written->ReadRecord(stored, record_->FPos(), false, false) == pel::master::TReadLockResult::Read)
      opened_ = std::move(stored);
    written->SetReadThrough(through);
  }
  SavedWhileOpen = true;
  // More than one record means other employees' rows changed too, so the list on the screen is out
  // of date.
  if (records.size() > 1) ListRefreshNeeded = true;
  // false keeps the linked records as they were written; their earlier images are dropped, so
  // Close has nothing left to put back.
  ReleaseLinks(false);
  // The combo's main employment is not among the held records, so ReleaseLinks does not release
  // its lock.
  if (main != nullptr) stream->UnlockFromSlot(1);
  if (steps.gdpr_activation && steps.gdpr_log_kept) WriteGdprActivation();
  WriteChangeLog(steps);
  return TSaveOutcome::Saved;
}

// Sets the link on both sides: the record points to the main employment, and the main employment
// lists the record. Returns the main record, changed in memory and still locked in slot 1, when it
// has to be written; null when its list needs no change or could not be changed. Number 0 just
// removes the record's own link and leaves the former main employment's list alone.
Type_Kmen_obj* TMasterEditorSession::LinkConcurrentEmployment(std::int32_t main_personal_number) {
  Type_Kmen_obj& r = *record_;
  if (main_personal_number == 0) {
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
    return nullptr;
  }
  Type_Kmen_obj* main = list_->FindByPersonalNumber(main_personal_number);
  if (main == nullptr) {
    core::InformOk("Chyba", "Nebylo nalezeno osobní číslo hlavního pracovního poměru\rmusíme vynulovat");
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
    return nullptr;
  }
  // The record's own side is set before the list is looked at, so it stays set and is saved even
  // when the main employment is full or locked by someone else.
  r.m().set_i32(kmen::SOUBEHOSCIS_ID, main->EmployeeId());
  // Gives -1 when the record is listed already, 0 when the list is full, otherwise the first free
  // slot, 1 to 12.
  const auto free_slot = [&]() -> int {
    int free = 0;
    for (int i = 1; i <= kLinkSlots; ++i) {
      if (slot(*main, i) == r.EmployeeId()) return -1;  // linked already
      if (free == 0 && slot(*main, i) == 0) free = i;
    }
    return free;
  };
  int free = free_slot();
  if (free < 0) return nullptr;
  if (free == 0) {
    core::InformOk("Info", "V hlavním poměru k tomuto souběhu není na tento souběh odkaz,\r"
                           "ale již je dosažen limit pro jeho přidání.\r"
                           "Není zatím přímo kritické, ale kontaktujte prosím naši firmu");
    return nullptr;
  }
  TKmenStream* stream = list_->FileStream();
  if (stream == nullptr) return nullptr;
  stream->AddLockSlot();
  if (!stream->LockRecordInSlot(1, main->FPos())) {
    core::InformOk("Info", "Je zapotřebí \"zamknout\" záznam (úprava seznamu souběhů v hlavním PP)\r" + line_of(*main) +
                               "\rovšem jiný uživatel již tento záznam používá\r"
                               "Až se uloží, tak se domluvte s konkrétní účetní, ať ukončí práci"
                               "a ještě jednou tohoto zaměstnance \"otevřete\" a vše se upraví");
    stream->UnlockFromSlot(1);
    return nullptr;
  }
  // Under the lock the main record is taken as its file holds it now, so
  // another user's change to it is not written over.
  refresh_from_file(*list_, *main);
  // The slot found before locking may be out of date after the reread: another user may have
  // filled it, or added this very link. The search is therefore repeated on the fresh record.
  free = free_slot();
  if (free <= 0) {
    stream->UnlockFromSlot(1);
    return nullptr;
  }
  set_slot(*main, free, r.EmployeeId());
  return main;
}

// Runs after the record is written, so a failure here is told to the user but no longer changes
// the outcome of the save.
void TMasterEditorSession::WriteGdprActivation() {
  Type_Kmen_obj& r = *record_;
  records::TGdprLogEvent e;
  e.employee_id = r.EmployeeId();
  e.action = r.WorkStatus() == 10 ? 7 : 8;
  e.first_name = r.m().text(kmen::KRESTNI);
  e.surname = r.m().text(kmen::PRIJMENI);
  e.identifier = r.ItemTextByCode(2996, 0);
  e.identifier_kind = 1;
  records::TGdprLogFailureTexts told;
  told.not_opened = [](const std::string& file) {
    core::InformOk("Info", "Nepodařilo se zamknout soubor: " + file +
                               "nebo jiná chyba\rNelze přidat zaměstnanci Gdpr záznam - převedení do stavu\r"
                               "Po odkliknutí pokračujeme dál, přesto informujte prosím naši firmu");
  };
  told.not_written = [] {
    core::InformOk("Info", "Nepodařilo se provést Gdpr záznam o převodu do stavu\rJedná se o nekritickou chybu\r"
                           "Po odkliknutí pokračujeme dál, přesto informujte prosím naši firmu");
  };
  // The log is no reason to stop the save.
  try {
    (void)records::AppendGdprLogEntry(e, told);
  } catch (const std::exception&) {
  }
}

// Compares OriginalRecord with the record item by item and logs the texts that differ. Save must
// have brought other users' changes into OriginalRecord before, or they would be logged as this
// user's.
void TMasterEditorSession::WriteChangeLog(const TSaveSteps& steps) {
  auto before = Type_Kmen_obj::CreateFromRecord(OriginalRecord);
  records::TExtObjectListUdajSpec changes;
  changes.employee_id = before->EmployeeId();
  std::vector<std::unique_ptr<records::Type_Udaj_spec_obj>> specs;
  std::set<int> seen;
  for (int code : steps.logged_items) {
    if (!seen.insert(code).second) continue;
    const std::string old_text = item_text(*before, code);
    const std::string new_text = item_text(*record_, code);
    if (old_text == new_text) continue;
    auto spec = std::make_unique<records::Type_Udaj_spec_obj>();
    // An item without a definition is skipped before anything is added, so the items, old texts
    // and new texts in changes keep matching by index.
    if (!spec->LoadByCode(1, code)) continue;
    changes.AddRef(spec.get());
    changes.old_texts.push_back(old_text);
    changes.new_texts.push_back(new_text);
    // changes gets bare pointers; specs owns the objects and has to live until LogItemChanges is
    // done.
    specs.push_back(std::move(spec));
  }
  // Comes before the early returns: the next save's log starts from this save, whether or not an
  // entry can be written now.
  record_->CopyRecordTo(OriginalRecord);
  if (specs.empty()) return;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return;
  const std::string path = start->GetPeriodDataDir(0) + "MZ_ZMKMA.DTA";
  try {
    // The log file is created on first need, so that the stream below finds one to open.
    if (!std::filesystem::exists(path)) {
      records::TExtObjectListZmenKmenUd log;
      log.CreateNewFile();
      log.CloseFile();
    }
    auto stream = records::TZmenKmenUdStream::Create(path);
    bool notify = false;
    if (stream->LogItemChanges(changes, steps.list_column_keys, notify) && notify) ListRefreshNeeded = true;
  } catch (const base::TCommonException& e) {
    e.Show();
    core::InformOk("Chyba", "Nelze založit soubor změn kmenových údajů");
  }
}

// Remembers the note's text and save time as the user sees them; SaveNote uses the time to notice
// another user's change. Null detaches the notes.
void TMasterEditorSession::AttachNotes(records::TExtObjectListMzPoznZamestnanci* notes) {
  notes_ = notes;
  note_text_.clear();
  note_time_ = 0;
  if (notes_ == nullptr || record_ == nullptr) return;
  if (const auto* note = notes_->FindByEmployeeId(record_->EmployeeId())) {
    note_text_ = note->NoteText();
    note_time_ = note->SavedTime();
  }
}

// Returns true only when a note was written. False stands for nothing to change and for the user's
// refusal as well as for an error. If the user keeps the other text, memo is changed to it so that
// the window can show it.
bool TMasterEditorSession::SaveNote(std::string& memo) {
  if (notes_ == nullptr || record_ == nullptr || NoteReadOnly) return false;
  const std::string text = core::TrimSpaces(memo);
  const std::int32_t id = record_->EmployeeId();
  const auto* note = notes_->FindByEmployeeId(id);
  // An empty text creates no note, but it does replace the text of an existing one.
  if ((note != nullptr && note->NoteText() == text) || (note == nullptr && text.empty())) return false;
  // Worked out before the reload; afterwards the note is looked up anew and the old pointer is not
  // used again. 0 means no note was known here, and then the conflict question below is not asked.
  const double remembered = note != nullptr ? note_time_ : 0;
  if (multi_user_) {
    // Another user may have saved notes since the list was read.
    if (notes_->Reload() != core::LoadResult::Loaded) {
      core::InformOk("Varování", "Vnitřní chyba ukládání, poznámka nejde uložit, nelze přenahrát.");
      return false;
    }
  }
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  const std::int32_t user_id = user ? user->ID : 0;
  auto* current = notes_->FindByEmployeeId(id);
  if (current == nullptr) {
    const bool made = notes_->AddNote(user_id, id, false, text, core::NowDateTime()) != nullptr;
    if (made) {
      note_text_ = text;
      if (auto* n = notes_->FindByEmployeeId(id)) note_time_ = n->SavedTime();
    }
    return made;
  }
  // After the reload another user may turn out to have saved the same text already.
  if (current->NoteText() == text) return false;
  // A different save time means someone saved the note after it was read here. Any answer but 6
  // drops the user's text and takes over the other text and its time, so the next save compares
  // with that one.
  if (multi_user_ && remembered != 0 && remembered != current->SavedTime()) {
    if (core::InformYesNo("Dotaz",
                          "Jiný uživatel právě poznámku upravil, chcete přepsat vašim textem ? \n\rPůvodní text :" +
                              current->NoteText(),
                          false) != 6) {
      memo = current->NoteText();
      note_text_ = memo;
      note_time_ = current->SavedTime();
      return false;
    }
  }
  // The text, user and time are set on a copy, so the note in the list is not touched before
  // WriteNote.
  records::TNoteRecord record = current->GetRecord();
  records::Type_MzPoznZamestnanci_obj changed(record);
  changed.SetNoteText(text);
  record = changed.GetRecord();
  const double now = core::NowDateTime();
  record.set(records::pozzam::USER, user_id);
  record.set(records::pozzam::TIME, now);
  if (!notes_->WriteNote(record, false)) {
    core::InformOk("Varování", "Vnitřní chyba ukládání poznámky do souboru.");
    return false;
  }
  note_text_ = text;
  // The own save time is remembered, or the next save of this session would be taken for another
  // user's change.
  note_time_ = now;
  return true;
}

// The link changes are undone first, because ReleaseLinks needs list_ to release their locks.
// Afterwards Save refuses, since list_ is null.
void TMasterEditorSession::Close() {
  // A link action never saved leaves the other records as they were.
  ReleaseLinks(true);
  if (list_ != nullptr && list_->FileStream() != nullptr) {
    if (lock_held_ || (OpenFailed && list_->FileStream()->HasAnyLock())) list_->FileStream()->UnlockAll();
  }
  lock_held_ = false;
  // The list belongs to the screen that opened the editor and may go before
  // the editor, which is kept for the next opening.
  list_ = nullptr;
}

// ---- the link actions -------------------------------------------------------------------

void TMasterEditorSession::RememberBefore(Type_Kmen_obj& record) {
  // The first image of a record stays: it shows the state before the whole action, not between two
  // of its steps.
  for (const auto& [r, image] : before_links_)
    if (r == &record) return;
  before_links_.emplace_back(&record, record.Image());
}

// Locks another employee's record in the given slot, adding slots as needed, and rereads it from
// the file. Any change to that record has to follow this call, as the reread would wipe out
// earlier ones.
bool TMasterEditorSession::LockOther(Type_Kmen_obj& other, std::size_t slot) {
  TKmenStream* stream = list_->FileStream();
  bool locked = false;
  if (stream != nullptr) {
    while (stream->GetLockSlots().size() <= slot) stream->AddLockSlot();
    locked = stream->LockRecordInSlot(slot, other.FPos());
  }
  if (!locked) {
    core::InformOk("Info", "Je zapotřebí \"zamknout\" záznam\r" + line_of(other) +
                               "\rovšem jiný uživatel již tento záznam používá"
                               "\rNebudeme pokračovat v převedení do stavu, zkuste později");
    if (stream != nullptr) stream->UnlockFromSlot(slot);
    return false;
  }
  // Under the lock the record is taken as its file holds it now, so another
  // user's change to it is not written over.
  const bool remembered = std::ranges::any_of(before_links_, [&](const auto& b) { return b.first == &other; });
  refresh_from_file(*list_, other);
  // The remembered image has to follow the reread, or undoing the action would bring back the
  // list's older copy.
  if (remembered) {
    for (auto& [r, image] : before_links_)
      if (r == &other) image = other.Image();
  }
  return true;
}

// Ends a link action. With restore the remembered images go back into memory, otherwise the
// changes stay; either way the images, held records and flags are cleared. Slot 0 with the edited
// record's own lock is not touched.
void TMasterEditorSession::ReleaseLinks(bool restore) {
  if (restore) {
    for (auto& [r, image] : before_links_) r->SetRecord(image, false);
  }
  before_links_.clear();
  if ((held_main_ != nullptr || held_earlier_ != nullptr || !relinked_.empty() || restore) && list_ != nullptr &&
      list_->FileStream() != nullptr && list_->FileStream()->GetLockSlots().size() > 1) {
    list_->FileStream()->UnlockFromSlot(1);
  }
  held_main_ = held_earlier_ = nullptr;
  relinked_.clear();
  data_must_move_ = false;
}

namespace {

// A record's bytes as its files hold them, master and companion, to be
// put back exactly as they were.
struct TStoredRecord {
  std::int32_t fpos = 0;
  pel::master::KmenImage image;
  // False when the companion file has no record at this position; write_stored then leaves that
  // file alone.
  bool companion = false;
};

bool read_stored(TKmenStream& stream, std::int32_t fpos, TStoredRecord& out) {
  out.fpos = fpos;
  base::TReadThroughScope from_file(stream);
  try {
    // The base class is called by name to get the plain bytes, past the methods TKmenStream has of
    // its own.
    if (!stream.base::TFixedFileStream::ReadRawRecord(out.image.rec.bytes(), fpos)) return false;
    pel::master::TKmenStream2* companion = stream.Companion();
    out.companion = companion != nullptr && fpos > 0 && fpos < companion->GetRecordCount();
    if (out.companion) {
      base::TReadThroughScope companion_from_file(*companion);
      out.image.companion = std::make_unique<pel::master::Kmen2Record>();
      if (!companion->base::TFixedFileStream::ReadRawRecord(out.image.companion->bytes(), fpos)) return false;
    }
  } catch (const base::TCommonException&) {
    return false;
  }
  return true;
}

// The counterpart of read_stored: puts master and companion bytes back at the same position. An
// exception from the file counts as a failed write, so that the caller can go on with the other
// records.
bool write_stored(TKmenStream& stream, const TStoredRecord& stored) {
  try {
    if (!stream.base::TFixedFileStream::WriteRawRecord(stored.image.rec.bytes(), stored.fpos)) return false;
    if (stored.companion) {
      return stream.Companion()->base::TFixedFileStream::WriteRawRecord(stored.image.companion->bytes(), stored.fpos);
    }
  } catch (const base::TCommonException&) {
    return false;
  }
  return true;
}

}  // namespace

// Works in two passes. The first checks the locks and reads the stored bytes of every record, so a
// failure there leaves the files untouched. The second writes one record after another and on a
// failure puts the earlier ones back.
bool TMasterEditorSession::WriteAllOrNothing(const std::vector<Type_Kmen_obj*>& records, const TSaveSteps& steps) {
  TKmenStream* stream = list_->FileStream();
  if (stream == nullptr) return false;
  // The optional callback lets the caller make a single write or a single putting back count as
  // failed.
  const auto fails = [&](const Type_Kmen_obj& r, bool restoring) {
    return steps.write_fails && steps.write_fails(r.EmployeeId(), restoring);
  };
  const auto linked_failed = [](const Type_Kmen_obj& other) {
    core::InformOk("Chyba", "Nepodařilo se uložit navázaný pracovní poměr\r" + line_of(other) +
                                "\rÚdaje zaměstnance nebyly uloženy");
  };
  // Each record as its file holds it under the lock, before anything is
  // written: what a later failure puts back.
  std::vector<TStoredRecord> before(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    Type_Kmen_obj& r = *records[i];
    // The edited record's lock was checked by Save; each linked record must be held under a lock
    // at this moment.
    const bool held = i == 0 || stream->HoldsRecord(r.FPos());
    if (!held || !read_stored(*stream, r.FPos(), before[i])) {
      if (i > 0) linked_failed(r);
      return false;
    }
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    Type_Kmen_obj& r = *records[i];
    bool written = false;
    if (!fails(r, false)) {
      if (i == 0) {
        // Only what this editor changed goes into the record as the file
        // holds it now; a field it did not touch keeps what another save
        // (a run over the whole file, a screen without the record's lock)
        // wrote there since the opening.
        r.CopyRecordTo(edited_);
        written = pel::master::WriteOwnChangesAfresh(*list_, r, opened_);
      } else {
        KmenImage image;
        r.CopyRecordTo(image);
        written = stream->WriteRecord(image, false);
      }
    }
    if (written) continue;
    if (i > 0) linked_failed(r);
    // The records written so far go back, the last first.
    for (std::size_t j = i; j-- > 0;) {
      if (!fails(*records[j], true) && write_stored(*stream, before[j])) continue;
      core::InformOk("Chyba", "Nepodařilo se vrátit původní údaje pracovního poměru\r" + line_of(*records[j]) +
                                  "\rZkontrolujte jeho údaje a informujte prosím naši firmu");
    }
    return false;
  }
  return true;
}

bool TMasterEditorSession::RelinkUnderMain(Type_Kmen_obj& main) {
  // The relinking changes the main's other concurrent employments before it
  // may fail on one of them.
  const auto concurrent = core::TExtObjectList::CreateMultiFilteredList(*list_, pel::master::IsConcurrentOfMain(record_),
                                                                       {std::to_string(main.EmployeeId())});
  for (int i = 0; i < concurrent->Count(); ++i) RememberBefore(*static_cast<Type_Kmen_obj*>(concurrent->Items(i)));
  // On failure everything remembered goes back, the main employment and the edited record
  // included, and the locks are released. The main employment counts as held only after success,
  // so the caller must have locked it in slot 1 before.
  if (!editors::master::RelinkConcurrentEmployments(*list_, main, *record_, relinked_)) {
    ReleaseLinks(true);
    return false;
  }
  held_main_ = &main;
  return true;
}

// Swaps the roles of the record and its main employment in memory; nothing reaches the file before
// Save. When it returns true with a main employment found, that record stays locked and held. With
// a valid main employment birth_number_taken is not asked.
bool TMasterEditorSession::SetAsMainEmployment(const TBirthNumberTaken& birth_number_taken) {
  if (record_ == nullptr || list_ == nullptr || ReadOnlyMode) return false;
  Type_Kmen_obj& r = *record_;
  if (r.WorkStatus() == 10) return false;
  // An earlier link action that was not saved is undone first, so that two actions never build on
  // each other.
  ReleaseLinks(true);
  const std::int32_t main_id = r.m().i32(kmen::SOUBEHOSCIS_ID);
  Type_Kmen_obj* main = main_id > 0 ? list_->FindById(main_id) : nullptr;
  // With no main employment to swap with, the record just loses its link, and the callback
  // decides: a birth number already taken gives false, no callback gives true.
  if (main == nullptr) {
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
    return !(birth_number_taken && birth_number_taken());
  }
  // Both images must be remembered before LockOther, which replaces the main employment's image
  // with the file's state.
  RememberBefore(r);
  RememberBefore(*main);
  if (!LockOther(*main, 1)) {
    ReleaseLinks(true);
    return false;
  }
  if (!RelinkUnderMain(*main)) return false;
  // The former main employment becomes a concurrent one that points to this record, and this
  // record stops being concurrent.
  main->m().set_u8(kmen::SOUBEH, 1);
  main->m().set_i32(kmen::SOUBEHOSCIS_ID, r.EmployeeId());
  r.m().set_u8(kmen::SOUBEH, 0);
  TakeOverPersonData(*main, r, false);
  MoveDeductionsFromMain(*main, r);
  // A full list is reported but does not stop the swap.
  if (!MoveConcurrentList(*main, r))
    core::InformOk("Info", kConcurrentLimitText);
  // The two records also point to each other as successor and predecessor: IDNASLEDNY in the
  // former main employment, IDPROOPAKPOMER in this record.
  main->m().set_i32(kmen::IDNASLEDNY, r.EmployeeId());
  r.m().set_i32(kmen::IDPROOPAKPOMER, main->EmployeeId());
  r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
  return true;
}

// Prepares the record's move into the register, in memory only. A main employment that has ended
// hands its place to this record; one still running just gets the record into its list.
// target_status is set even when the result is false. False means the action stopped early or
// could not lock the previous employment.
bool TMasterEditorSession::PutIntoRegister(const TLinkPeriod& period, const TBirthNumberTaken& birth_number_taken,
                                           std::uint8_t& target_status) {
  target_status = 30;
  if (record_ == nullptr || list_ == nullptr || ReadOnlyMode) return false;
  Type_Kmen_obj& r = *record_;
  ReleaseLinks(true);
  target_status = RegisterTargetStatus(r.m().date(kmen::NASTUP), period.month, period.year);
  // When either status is 10, the person's data stay where they are and no predecessor gets a
  // successor yet.
  const bool next_month = r.WorkStatus() == 10 || target_status == 10;
  RememberBefore(r);
  const std::int32_t main_id = r.m().i32(kmen::SOUBEHOSCIS_ID);
  Type_Kmen_obj* main = main_id > 0 ? list_->FindById(main_id) : nullptr;
  bool reached_end = true;
  if (main == nullptr) {
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
    if (birth_number_taken && birth_number_taken()) return false;
  } else {
    RememberBefore(*main);
    if (!LockOther(*main, 1)) {
      ReleaseLinks(true);
      return false;
    }
    if (MainEmploymentEnded(main->m().date(kmen::SKUTVYSTUP), period.month, period.year)) {
      if (!RelinkUnderMain(*main)) return false;
      if (!next_month) {
        main->m().set_u8(kmen::SOUBEH, 1);
        main->m().set_i32(kmen::SOUBEHOSCIS_ID, r.EmployeeId());
        main->m().set_i32(kmen::IDNASLEDNY, r.EmployeeId());
        // The data are not moved here but at the end, once it is known that the previous
        // employment could be locked as well.
        data_must_move_ = true;
      }
    } else if (std::ranges::any_of(std::views::iota(1, kConcurrentSlots + 1),
                                   [&](int k) { return slot(*main, k) == r.EmployeeId(); })) {
      // Listed already (the opening mends a missing link): held, not listed twice.
      held_main_ = main;
    } else if (const int free = FirstFreeConcurrentSlot(*main); free == 0) {
      core::InformOk("Info", kConcurrentLimitText);
      // The main employment is forgotten unchanged; the rest goes on.
      main->SetRecord(std::find_if(before_links_.begin(), before_links_.end(),
                                   [&](const auto& b) { return b.first == main; })->second, false);
      // With its image forgotten and its lock gone, a later undo can no longer overwrite the main
      // employment. held_main_ stays null, which also frees slot 1 for the previous employment.
      std::erase_if(before_links_, [&](const auto& b) { return b.first == main; });
      list_->FileStream()->UnlockFromSlot(1);
    } else {
      held_main_ = main;
      main->m().set_i32(kmen::SOUBEHID, r.EmployeeId(), free);
    }
  }
  if (!next_month) {
    const std::int32_t previous_id = r.m().i32(kmen::IDPROOPAKPOMER);
    Type_Kmen_obj* previous = previous_id > 0 ? list_->FindById(previous_id) : nullptr;
    // The predecessor's id leads to no employee in the list, so the pointer is cleared.
    if (previous_id > 0 && previous == nullptr) {
      r.m().set_i32(kmen::IDPROOPAKPOMER, 0);
    } else if (previous != nullptr && previous != held_main_ &&
               PreviousEmploymentTakesSuccessor(previous->m().date(kmen::SKUTVYSTUP), period.month, period.year)) {
      RememberBefore(*previous);
      // The held main employment has slot 1 and the relinked ones the slots after it: with two of
      // them, slots 2 and 3 are taken and the previous employment gets slot 4. Without a held main
      // employment slot 1 is free.
      const std::size_t slot = held_main_ != nullptr ? relinked_.size() + 2 : 1;
      if (LockOther(*previous, slot)) {
        held_earlier_ = previous;
        previous->m().set_i32(kmen::IDNASLEDNY, r.EmployeeId());
      } else {
        // The record was not changed, so its image is dropped and a later undo leaves it alone.
        // The main employment stays held, but its data are not moved.
        std::erase_if(before_links_, [&](const auto& b) { return b.first == previous; });
        reached_end = false;
      }
    }
  }
  if (reached_end && data_must_move_) {
    r.m().set_u8(kmen::SOUBEH, 0);
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, 0);
    TakeOverPersonData(*main, r, true);
    MoveDeductionsFromMain(*main, r);
    if (!MoveConcurrentList(*main, r))
      core::InformOk("Info", kConcurrentLimitText);
  }
  // A held main employment becomes this record's predecessor, whether it has ended or still runs,
  // and replaces an id that stood there before.
  if (held_main_ != nullptr)
    r.m().set_i32(kmen::IDPROOPAKPOMER, held_main_->EmployeeId());
  return reached_end;
}

}  // namespace pel::editors::master
