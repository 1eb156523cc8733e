#include "payments/bank/bank_export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <unistd.h>

#include "core/dates/S_DATETEXT.h"
#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/iban.h"
#include "core/text/payment_text.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/ActionJournal.h"
#include "payments/bank/bank_format_params.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::payments::bank {

namespace fs = std::filesystem;

std::optional<TOrderWriter> FindOrderWriter(int bank_type, int output_type) {
  if (bank_type < 4 || bank_type > 31) return TOrderWriter{};
  switch (bank_type) {
    case 4: return TOrderWriter(WriteHsofOrder);
    case 11: return TOrderWriter(WriteNcsOrder);
    case 5:
    case 6:
    case 8:
    case 27: return TOrderWriter(WriteAboOrder);
    case 7:
      if (output_type == 1) return TOrderWriter(WriteTaggedOrder);
      return TOrderWriter(WriteCsobLineOrder);
    case 12: return TOrderWriter(WriteKpbOrder);
    case 14: return TOrderWriter(WriteGecbOrder);
    case 17: return TOrderWriter(WriteExpbOrder);
    case 18: return TOrderWriter(WriteZibaOrder);
    case 9:
      if (output_type == 1) return TOrderWriter(WriteSingleLineOrder);
      if (output_type == 2) return TOrderWriter(WriteTaggedOrder);
      if (output_type != 1) return TOrderWriter(WriteAboOrder);
      return std::nullopt;
    case 13:
      if (output_type == 1 || output_type == 3) return TOrderWriter(WriteAboOrder);
      return TOrderWriter(WriteTaggedOrder);
    case 10: return TOrderWriter(WriteCitiOrder);
    case 15:
      if (output_type == 1) return TOrderWriter(WriteSingleLineOrder);
      if (output_type == 2) return TOrderWriter(WriteTaggedOrder);
      return TOrderWriter(WriteHypoMnlOrder);
    case 29: return TOrderWriter(WriteCnbOrder);
    case 16:
    case 21:
    case 26: return TOrderWriter(WriteSingleLineOrder);
    case 23:
    case 28: return TOrderWriter(WriteMt100Order);
    case 19:
    case 20:
    case 22:
    case 24:
    case 30:
    case 31: return TOrderWriter(WriteTaggedOrder);
    case 25:
      if (output_type == 1) return TOrderWriter(WriteDeutscheBankOrder);
      if (output_type == 2) return TOrderWriter(WriteSepaOrder);
      return std::nullopt;
    default: return std::nullopt;  // formats this build does not write
  }
}

std::string ZeroFilledText(TExtObjectListObecB& list, std::string_view what, std::string_view digits, int width) {
  const std::string t = core::TrimSpaces(digits);
  if (static_cast<int>(core::utf8_length(t)) > width) {
    list.AddErrorLine(std::string(what) + " \"" + t + "\" je delší než " + std::to_string(width) +
                      " znaků, příkaz nelze zapsat");
    return t;
  }
  return core::PadLeftToWidth("0", t, width);
}

std::string ZeroFilledField(TExtObjectListObecB& list, std::string_view what, std::int64_t number, int width) {
  if (number < 0) {
    list.AddErrorLine(std::string(what) + " " + std::to_string(number) + " je záporné, příkaz nelze zapsat");
    return std::to_string(number);
  }
  return ZeroFilledText(list, what, std::to_string(number), width);
}

void PrepareRun(TExtObjectListObecB& list, TKonkrB& params) {
  list.orders_to_write = list.OrdersToWrite();
  list.orders_per_file = list.orders_to_write;
  list.file_number = 0;
  list.first_copy = true;
  if (list.BankType() == 13 && params.GET_TypVystupu() == 3) {
    list.orders_per_file = static_cast<std::int32_t>(params.ItemValue("UB081"));
    list.file_number = params.GET_IntStart();
  }
  list.orders_in_file = 0;
  list.ResetWriterState();
}

bool CheckCzechAccount(TExtObjectListObecB& list, const std::string& whose, std::string_view prefix,
                       std::string_view number) {
  const std::string p = core::TrimSpaces(prefix);
  const std::uint8_t prefix_check = core::BankAccountCheckRemainder(p);
  const std::string significant = p.empty() ? p : p.substr(std::min(p.find_first_not_of('0'), p.size()));
  const bool prefix_ok = prefix_check == 11 || (prefix_check == 0 && significant.size() <= 6);
  const bool number_ok = core::BankAccountCheckRemainder(number) == 0;
  if (prefix_ok && number_ok) return true;
  list.AddErrorLine("Číslo účtu " + whose + " " + core::WrapIfNotZero("", p, "-") + core::TrimSpaces(number) +
                    " neprošlo kontrolou modulo 11" + (prefix_ok ? "" : " (předčíslí)") + ".");
  return false;
}

bool CheckIban(TExtObjectListObecB& list, const std::string& whose, std::string_view iban) {
  if (core::IsValidIban(iban)) return true;
  list.AddErrorLine("IBAN " + whose + " " + core::TrimSpaces(iban) + " neprošel kontrolou (ISO 7064 mod 97).");
  return false;
}

void CheckOrder(TExtObjectListObecB& list, const Type_ObecB_obj& order, std::uint16_t bank_code) {
  const std::string spec = order.Text(12);
  const std::string recipient = std::to_string(order.RecipientCode());
  if (!spec.empty()) {
    if (!core::IsNumberText(spec))
      list.AddErrorLine("Specifický symbol není číslem - " + spec + ". Kód příjemce: " + recipient);
    if (core::utf8_length(spec) > 10)
      list.AddErrorLine("Specifický symbol je delší jak 10 znaků - " + spec + ". Kód příjemce: " + recipient);
  }
  const int t = list.BankType();
  if (t < 5 || t == 11 || t == 12 || t == 17 || t > 31) return;
  const std::uint16_t own = order.OrdererBankCode();
  if (own == bank_code) return;
  const std::string b = core::IntToStrPadLeft("0", bank_code, 4);
  const std::string tail = ". Kód příjemce: " + recipient + ", a v něm kód příkazce: " + std::to_string(order.OrdererCode());
  if (t == 9) {
    if (own != 8030) list.AddErrorLine("Směrový kód příkazce není " + b + " ani 8030" + tail);
  } else if (t == 15) {
    if (own != 2700) list.AddErrorLine("Směrový kód příkazce není " + b + " ani 2700" + tail);
  } else {
    list.AddErrorLine("Směrový kód příkazce není " + b + tail);
  }
}

namespace {

std::string NameCore(const std::string& working_file) {
  std::string name = fs::path(working_file).filename().string();
  std::string out;
  for (char c : name)
    if (c != 'x' && c != 'X') out += c;
  if (out.size() < 7) return {};
  return out.substr(3, out.size() - 7);
}

std::string TwoDigits(int n) { return core::IntToStrPadLeft("0", n, 2); }

std::string Ymd(TYPDATUM d) {
  return core::IntToStrPadLeft("0", d.ROK, 4) + TwoDigits(d.MES) + TwoDigits(d.DEN);
}

// A part of a file name taken from the bank parameters: a plain name, never a
// path or anything the shell or the file system would read otherwise.
std::optional<std::string> PlainNamePart(TExtObjectListObecB& list, const std::string& part, std::string_view item) {
  const core::FileNameCheck check = core::CheckFileNameChars(part);
  if (!check.ok) {
    list.AddErrorLine(std::string("Parametr ") + std::string(item) + ": " + check.message);
    return std::nullopt;
  }
  return part;
}

}  // namespace

std::optional<std::string> AboFileName(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx) {
  std::string prefix = "RFB";
  if (list.BankType() != 9) {
    const auto p = PlainNamePart(list, core::TrimSpaces(params.ItemText("UB004")), "UB004");
    if (!p) return std::nullopt;
    prefix = *p;
  }
  const std::string k = NameCore(list.working_file);
  const std::string period = TwoDigits(ctx.year % 100) + TwoDigits(ctx.month);
  const std::string code_date = Ymd(list.issue_date);
  if (list.BankType() == 13) {
    // Split files go to the same targets one after another: their file
    // numbers keep them apart there.
    const std::string part = params.GET_TypVystupu() == 3 ? "_" + core::IntToStrPadLeft("0", list.file_number, 3) : "";
    return prefix + period + "_" + k + "_" + code_date + part + ".KPC";
  }
  const std::string split = list.file_number == 0 ? std::string() : core::IntToStrPadLeft("0", list.file_number, 3);
  return prefix + period + "_" + k + "_" + code_date + "_" + split + code_date + "_" + split + "_" + k + ".KPC";
}

std::optional<std::string> PaymentFileName(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx) {
  const std::string k = NameCore(list.working_file);
  const std::string period = TwoDigits(ctx.year % 100) + TwoDigits(ctx.month);
  const std::string issue = Ymd(list.issue_date);
  switch (list.BankType()) {
    case 3: return "HP_" + period + "_" + k + "_" + issue + ".IMP";
    case 11: return params.UB101FileName();
    case 4: {
      const auto prefix = PlainNamePart(list, core::TrimSpaces(params.ItemText("UB004")), "UB004");
      if (!prefix) return std::nullopt;
      if (list.seiwin5) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const int y = ctx.year % 100 + 160;
        const std::string month = ctx.month >= 10 ? std::string(1, static_cast<char>('a' + ctx.month - 10))
                                                  : std::to_string(ctx.month);
        return *prefix + kHex[(y / 16) % 16] + kHex[y % 16] + month + "." +
               core::IntToStrPadLeft("0", list.sequence_number, 3);
      }
      return *prefix + std::to_string(list.send_date.ROK % 10) + TwoDigits(list.send_date.MES) + "." +
             TwoDigits(list.send_date.DEN) + std::to_string(list.sequence_number);
    }
    case 5:
    case 6:
    case 8: return AboFileName(list, params, ctx);
    case 7:
      return "CSOB_" + period + "_" + k + "_" + Ymd(list.send_date) + "_" + TwoDigits(list.second_sequence_number) +
             (params.GET_TypVystupu() == 1 ? ".CFD" : ".TXT");
    case 9:
      if (params.GET_TypVystupu() == 3) return AboFileName(list, params, ctx);
      return "RFB_" + period + "_" + k + "_" + issue + "_" + TwoDigits(list.sequence_number) + ".CFD";
    case 13: {
      const int output = params.GET_TypVystupu();
      if (output == 1 || output == 3) return AboFileName(list, params, ctx);
      return "SPB_" + period + "_" + k + "_" + issue + ".CFD";
    }
    case 15: {
      const int output = params.GET_TypVystupu();
      return "HYPO_" + period + "_" + k + "_" + issue + (output == 1 ? ".TXT" : output == 2 ? ".CFD" : ".CSV");
    }
    // The company-number suffix of the old folder layout is empty since 2011.
    case 10: {
      const int output = params.GET_TypVystupu();
      const std::string due = Ymd(list.due_date);
      if (output == 1) return "CITI_" + period + "_" + k + "_" + due + ".DAT";
      if (output == 2)
        return "LCY-" + list.citi_account + "-" + Ymd(list.send_date) + "-" +
               core::IntToStrPadLeft("0", list.sequence_number, 3) + ".txt";
      return due + "_Mzdy" + period + "_" + k + ".TXT";
    }
    case 29: {
      const auto client = PlainNamePart(list, core::TrimSpaces(params.ItemText("UB133")), "UB133");
      if (!client) return std::nullopt;
      return *client + "_" + core::DateToTextMask(list.issue_date, "DDMMRRRR", true) + "_" +
             core::IntToStrPadLeft("0", static_cast<std::int64_t>(params.ItemValue("UB134")), 2) + ".pla";
    }
    case 12: return "KPB" + TwoDigits(ctx.month) + TwoDigits(ctx.year % 100) + ".DAT";
    case 14: {
      const auto prefix = PlainNamePart(list, core::TrimSpaces(params.ItemText("UB004")), "UB004");
      if (!prefix) return std::nullopt;
      return *prefix + core::IntToString(list.issue_date.ROK % 1000) + TwoDigits(list.issue_date.MES) + "." +
             TwoDigits(list.issue_date.DEN) + std::to_string(list.sequence_number);
    }
    case 17: return std::string("MZSPOTX") + (params.ItemValue("UB066") != 0 ? ".SES" : ".DAT");
    case 18: return "ZIBA_" + period + "_" + k + "_" + issue + "_.DAT";
    case 16: return "SBER_" + period + "_" + k + "_" + issue + ".TXT";
    case 21: return "COMB_" + period + "_" + k + "_" + issue + ".TXT";
    case 26: return "PPF_" + period + "_" + k + "_" + issue + ".TXT";
    case 19: return "ING_" + period + "_" + k + "_" + issue + "_.CFD";
    case 20: return "VUB_" + period + "_" + k + "_.CFD";
    case 22: return "RBS_" + period + "_" + k + "_" + issue + ".CFD";
    case 23: return Ymd(list.issue_date) + ".W1SE";
    case 28:
      return Ymd(list.issue_date) + core::IntToStrPadLeft("0", static_cast<std::int64_t>(params.ItemValue("UB132")), 2) +
             ".CFA";
    case 24: return "OBRB_" + issue + "_" + k + ".CFD";
    case 30: return "EXPO_" + period + "_" + k + "_" + issue + ".CFD";
    case 31: return "HSBC_" + issue + "_" + k + ".CFD";
    case 25: {
      const int output = params.GET_TypVystupu();
      return "DEUB_" + period + "_" + k + "_" + issue + (output == 1 ? ".CSV" : output == 2 ? ".XML" : "");
    }
    case 27: return "FIO_" + period + "_" + k + "_" + issue + ".KPC";
    default: return "B" + TwoDigits(list.BankType()) + "_" + period + "_" + k + "_" + issue + ".TXT";
  }
}

namespace {

bool CopyInto(const std::string& folder, const std::string& file, const std::string& name) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) {
    platform::show_message("Chyba", "Cílová složka neexistuje a nelze ji vytvořit: " + folder, 'E');
    return false;
  }
  return core::CopyFileWithProgress(file, (fs::path(folder) / name).string());
}

}  // namespace

bool CopyToTargets(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, const std::string& file,
                   const std::string& target_name) {
  // The name lands inside each target folder and nowhere else.
  if (target_name.empty() || target_name.find('/') != std::string::npos ||
      target_name.find('\\') != std::string::npos || target_name == "." || target_name == "..") {
    list.AddErrorLine("Název souboru není platný: " + target_name);
    return false;
  }
  const auto copy = [&](const std::string& folder) {
    if (list.note_output && !list.note_output((fs::path(folder) / target_name).string())) return false;
    return CopyInto(folder, file, target_name);
  };
  if (DisketteChosen(params)) {
    if (list.first_copy) {
      if (!core::EnsureEmptyFloppy(ctx.backup_drive)) return false;
      list.first_copy = false;
    }
    if (!copy(platform::to_native_path(std::string(1, ctx.backup_drive) + ":\\"))) return false;
  }
  if (OtherMediumTicked(params) && !OtherMediumChosen(params)) {
    list.AddErrorLine("Je zvolena záloha na jiné médium, ale jeho cesta (Jiné médium) není vyplněna");
    return false;
  }
  if (OtherMediumChosen(params))
    if (!copy(BankFolderOnDisk(params.ItemText("UB091"), ctx.data_root))) return false;
  const std::string backup = core::TrimSpaces(params.ItemText("UB002"));
  if (!backup.empty()) return copy(BankFolderOnDisk(backup, ctx.data_root));
  return true;
}

namespace bankexport_detail {

// Whether the file can be written at the end: its folder there and
// writable, the name not a folder. Nothing is changed here.
bool CanWriteLater(const std::string& path) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!fs::is_directory(folder, ec) || fs::is_directory(path, ec)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace bankexport_detail

namespace {

// The working payment file: written at the current position, patched at a
// noted one. It is kept in memory and put in place whole when closed, so
// that a run killed part way never leaves a torn or empty file; creating it
// only makes sure it can be written then.
class WorkingFile {
 public:
  explicit WorkingFile(std::string path) : path_(std::move(path)) {}
  bool Create() {
    bytes_.clear();
    pos_ = 0;
    open_ = bankexport_detail::CanWriteLater(path_);
    return open_;
  }
  bool Write(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (!open_) return false;
    if (pos_ + bytes.size() > bytes_.size()) bytes_.resize(pos_ + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += bytes.size();
    return true;
  }
  std::int64_t Position() const { return static_cast<std::int64_t>(pos_); }
  void SeekTo(std::int64_t p) { pos_ = p < 0 ? 0 : static_cast<std::size_t>(p); }
  bool Close() {
    if (!open_) return true;
    open_ = false;
    return platform::write_file_atomically(
        path_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()));
  }
  void Delete() {
    open_ = false;
    bytes_.clear();
    (void)core::RemoveFileForce(path_);
  }

 private:
  std::string path_;
  std::string bytes_;
  std::size_t pos_ = 0;
  bool open_ = false;
};

// Three formats clear their earlier files out of the backup folder before
// the copy: HSOF those named like its file, NCS the file of the new name,
// EXPB every "*.ses" and "*.dat". False when a file cannot be removed.
bool ClearBackupFolder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, const std::string& name) {
  const std::string backup = core::TrimSpaces(params.ItemText("UB002"));
  const int t = list.BankType();
  if (backup.empty() || (t != 4 && t != 11 && t != 17)) return true;
  const fs::path folder(BankFolderOnDisk(backup, ctx.data_root));
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string prefix = core::TrimSpaces(params.ItemText("UB004"));
  std::vector<fs::path> doomed;
  if (t == 11) {
    if (fs::exists(folder / name, ec)) doomed.push_back(folder / name);
  } else {
    // An empty file-name prefix would take every file of the folder.
    if (t == 4 && prefix.empty()) return true;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::string extension = lower(entry.path().extension().string());
      if (t == 4 ? entry.path().filename().string().rfind(prefix, 0) == 0
                 : extension == ".ses" || extension == ".dat")
        doomed.push_back(entry.path());
    }
    // EXPB's "*.ses" go before its "*.dat".
    std::stable_partition(doomed.begin(), doomed.end(),
                          [&](const fs::path& p) { return lower(p.extension().string()) == ".ses"; });
  }
  for (const fs::path& p : doomed) {
    if (!core::RemoveFileForce(p.string())) {
      list.AddErrorLine("Nelze smazat starý soubor " + p.string());
      return false;
    }
  }
  return true;
}

bool NameAndCopy(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, const std::string& file) {
  const std::optional<std::string> name = PaymentFileName(list, params, ctx);
  return name && ClearBackupFolder(list, params, ctx, *name) && CopyToTargets(list, params, ctx, file, *name);
}

}  // namespace

bool WritePaymentFile(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                      const std::string& working_file, std::uint16_t bank_code_of_type) {
  list.working_file = working_file;
  std::int64_t mark = (list.BankType() == 23 || list.BankType() == 28) ? 10 : 0;
  list.seiwin5 = list.BankType() == 4 &&
                 platform::ask_yes_no(platform::kInfoCaption, "Chcete vytvořit výstup ve formátu pro Seiwin 5 ?", false);
  WorkingFile file(working_file);
  if (!file.Create()) {
    platform::show_message("CHYBA", "Nepodařilo se vytvořit-otevřít soubor \r" + working_file, 'E');
    list.AddErrorLine("Kritická chyba: vytvoření-otevření souboru " + working_file);
    return false;
  }
  PrepareRun(list, params);
  const int t = list.BankType();
  const std::uint8_t output_type = (t == 7 || t == 9 || t == 10 || t == 13 || t == 15 || t == 25) ? params.GET_TypVystupu() : 0;
  const std::optional<TOrderWriter> writer = FindOrderWriter(list.BankType(), output_type);
  auto fail_write = [&] {
    platform::show_message("CHYBA", "Nepodařilo se zapsat do souboru\r" + working_file, 'E');
    list.AddErrorLine("Kritická chyba: zápis do souboru " + working_file);
    file.Delete();
    return false;
  };
  const int n = list.Count();
  int written = -1;
  for (int i = 0; i < n; ++i) {
    Type_ObecB_obj& order = *list.OrderAt(i);
    const std::string label = std::to_string(i + 1) + " / " + std::to_string(n) + "   " + order.ItemText("Y1a") +
                              " " + core::utf8_substr(order.Text(13), 0, 18);
    if (t == 11) {
      // NCS refuses what its bank would: no summed orders, a specific
      // symbol checked for accounts ending in 8, one orderer account.
      if (order.IsSummedOrder()) {
        list.AddErrorLine(label + ". Má nastaveno součtování. U NCS NELZE!");
        continue;
      }
      const std::string number = core::PadLeftToWidth("0", order.Text(8), 10);
      if (!number.empty() && number.back() == '8') {
        static constexpr const char* kSymbolErrors[] = {
            "", " - Specifický symbol neprošel testem \"modulo 10\"", " - Specifický symbol neobsahuje pouze číslice",
            " - Specifický symbol má první tři znaky jiné než 000", " - Specifický symbol má délku jinou než 10"};
        if (order.Text(12) == "0000000000") {
          list.AddErrorLine(label + " - Číslo účtu končí na 8 a není vyplněn specifický symbol");
          continue;
        }
        const int result = CheckSpecificSymbolMod10(order.Text(12));
        if (result >= 1 && result <= 4) {
          list.AddErrorLine(label + kSymbolErrors[result]);
          continue;
        }
      }
      if (written >= 0 && order.OrdererAccountText() != list.OrderAt(0)->OrdererAccountText()) {
        list.AddErrorLine(label + ". Má jiné číslo účtu příkazce než první položka. U NCS NELZE!");
        continue;
      }
      if (written < 0 && !file.Write(NcsHeader(list, params, ctx))) return fail_write();
    } else if (order.IsSummedOrder()) {
      list.AddPlainLine(label + ". Bude součtováno, přeskakujeme");
      continue;
    }
    list.AddPlainLine(label);
    ++written;
    CheckOrder(list, order, bank_code_of_type);
    TOutputTexts out;
    bool ok = false;
    try {
      ok = writer.has_value() && (!*writer || (*writer)(list, params, ctx, written, order, out));
    } catch (const TAmountOverflow& e) {
      list.AddErrorLine(e.what());
      ok = false;
    } catch (const pel::xml::XmlError& e) {
      list.AddErrorLine(e.what());
      ok = false;
    }
    if (!ok) {
      list.AddErrorLine("Během vytváření došlo k chybě");
      file.Delete();
      return false;
    }
    if (!file.Write(out.main)) return fail_write();
    if (!out.patch.empty()) {
      const std::int64_t here = file.Position();
      if (mark != 0) {
        file.SeekTo(mark);
        if (!file.Write(out.patch)) return fail_write();
        file.SeekTo(here);
      }
      mark = here;
    }
    if (!file.Write(out.tail)) return fail_write();
    if (!out.end_patch.empty()) {
      file.SeekTo(mark);
      if (!file.Write(out.end_patch)) return fail_write();
    }
    // A split output closes its file when it holds its share of the orders.
    if (written < list.orders_to_write - 1 && list.BankType() == 13 && output_type == 3 &&
        list.orders_in_file >= list.orders_per_file) {
      if (!file.Close()) return fail_write();
      if (!list.ErrorFlag() && !NameAndCopy(list, params, ctx, working_file))
        list.AddErrorLine("Kritická chyba: mazání nebo kopie souboru nebo problém s disketou");
      if (!file.Create()) {
        list.AddErrorLine("Kritická chyba: vytvoření-otevření souboru " + working_file);
        return false;
      }
      ++list.file_number;
      list.orders_in_file = 0;
      mark = 0;
    }
  }
  if (t == 11 && !list.ErrorFlag()) {
    if (!file.Write(NcsTrailer(list))) return fail_write();
    // The payments and the fees for the Spořitel module, collected by a
    // later run of its order kinds.
    const std::string folder = list.data_dir.empty() ? fs::path(working_file).parent_path().string() : list.data_dir;
    const std::string sporitel =
        (fs::path(folder) / ((list.Kinds() & kKindAdvances) ? "MZ_SPORZ.DTA" : "MZ_SPORB.DTA")).string();
    const auto records = BuildSporitelRecords(list, params);
    if (!WriteOrderSetFile(sporitel, {records[0].get(), records[1].get()})) {
      (void)core::RemoveFileForce(sporitel);
      platform::show_message("CHYBA", "Nepodařilo se vytvořit nebo zapsat do souboru\r" + sporitel, 'E');
      list.AddErrorLine("Kritická chyba: vytvoření nebo zápis do souboru " + sporitel);
    }
  }
  if (!file.Close()) return fail_write();
  if (list.ErrorFlag()) {
    file.Delete();
    return false;
  }
  if (!NameAndCopy(list, params, ctx, working_file)) {
    list.AddErrorLine("Kritická chyba: mazání nebo kopie souboru nebo problém s disketou-jiným médiem");
    file.Delete();
    return false;
  }
  return true;
}

std::string AccountingCsvLine(Type_ObecB_obj& o, const ExportContext& ctx) {
  auto account = [&](int prefix, int number) { return core::WrapIfNotZero("", o.Text(prefix), "-") + o.Text(number); };
  std::string debit = o.LinkDebitAccount();
  if (debit.empty()) debit = "0";
  return core::IntToStrPadLeft("0", ctx.year, 4) + ";" + TwoDigits(ctx.month) + ";" + account(2, 3) + ";" +
         core::IntToStrPadLeft("0", o.OrdererBankCode(), 4) + ";" + account(7, 8) + ";" +
         core::IntToStrPadLeft("0", o.RecipientBankCode(), 4) + ";" + o.Text(10) + ";" +
         core::IntToStrPadLeft("0", o.ConstantSymbol(), 4) + ";" + o.Text(12) + ";" + std::to_string(o.Amount()) +
         ",00;" + debit + "\r\n";
}

bool WriteAccountingFile(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                         const std::string& working_file) {
  const std::string path = fs::path(working_file).replace_extension(".UCE").string();
  WorkingFile file(path);
  if (!file.Create()) {
    platform::show_message("CHYBA", "Nepodařilo se zapsat do souboru\r" + path, 'E');
    return false;
  }
  const bool csv = list.AccountingKind() == 56;
  for (int i = 0; i < list.Count() && csv; ++i) {
    Type_ObecB_obj& o = *list.OrderAt(i);
    if (o.IsSummedOrder()) continue;
    if (!file.Write(core::FromUtf8(core::CodeTable::Windows1250, AccountingCsvLine(o, ctx)))) {
      platform::show_message("CHYBA", "Nepodařilo se zapsat do souboru\r" + path, 'E');
      file.Delete();
      return false;
    }
  }
  if (!file.Close()) {
    file.Delete();
    return false;
  }
  if (!csv) return true;
  if (!CopyToTargets(list, params, ctx, path, "MZBANK" + TwoDigits(ctx.month) + ".CSV")) {
    (void)core::RemoveFileForce(path);
    return false;
  }
  return true;
}

}  // namespace pel::payments::bank

namespace pel::payments::bank {

namespace {

// The journal of a run lies beside its stored set; its staged set beside
// that, until the run puts it in place.
std::string JournalPathOf(const std::string& stored) { return fs::path(stored).replace_extension(".JRN").string(); }
std::string StagedSetOf(const std::string& stored) { return fs::path(stored).replace_extension(".NEW").string(); }

// An earlier file of a copy's name is kept under this name until the run is
// complete; an undone run puts it back. (Not the pattern of a temporary
// copy, which a recovery removes.)
std::string KeptPathOf(const std::string& output) {
  const fs::path path(output);
  return (path.parent_path() / ("." + path.filename().string() + ".earlier")).string();
}

void ApplyParamValues(TKonkrB& params, const base::TActionJournal& journal) {
  for (const std::string& line : journal.All("param")) {
    const std::size_t bar = line.find('|');
    if (bar != std::string::npos) (void)params.SetItemByKey(line.substr(0, bar), line.substr(bar + 1));
  }
  params.WriteParamsToFile();
}

// What every file of a run may have left while it was written: the copies'
// and the atomic writes' temporary files.
void RemoveLeftovers(const base::TActionJournal& journal) {
  for (const char* key : {"stored", "staged"}) base::RemoveLeftoverCopies(journal.Get(key));
  for (const std::string& path : journal.All("output")) base::RemoveLeftoverCopies(path);
  for (const std::string& path : journal.All("kept")) base::RemoveLeftoverCopies(KeptPathOf(path));
}

}  // namespace

namespace bankexport_detail {

ExportRecovery RecoverInterruptedExport(const std::string& stored, TKonkrB& params) {
  const std::string journal_path = JournalPathOf(stored);
  base::RemoveLeftoverCopies(journal_path);
  const std::optional<base::TActionJournal> journal = base::ReadActionJournal(journal_path);
  if (!journal) return ExportRecovery::None;
  if (!journal->IsWhole()) {
    (void)base::ReportUnusableJournal(journal_path, *journal);
    return ExportRecovery::Unusable;
  }
  RemoveLeftovers(*journal);
  // The parameters are held for update here: a rewrite's temporary file
  // beside them is the stopped run's.
  base::RemoveLeftoverCopies(params.FilePath());
  const std::string staged = journal->Get("staged");
  std::error_code ec;
  const std::vector<std::string> kept = journal->All("kept");
  if (journal->Get("state") == "commit") {
    // Every file reached its place and the set was staged whole: the run is
    // finished as it would have finished.
    ApplyParamValues(params, *journal);
    if (fs::exists(staged, ec)) fs::rename(staged, stored, ec);
    if (ec) return ExportRecovery::Unusable;
    for (const std::string& path : kept) fs::remove(KeptPathOf(path), ec);
    return base::RemoveActionJournal(journal_path) ? ExportRecovery::Completed : ExportRecovery::Unusable;
  }
  // Stopped before its set was whole: what it put out goes again, an
  // earlier file of the same name comes back, so that the next run's files
  // are the only ones of these orders. The stored set and the parameters
  // were not touched yet.
  for (const std::string& path : journal->All("output")) {
    if (std::find(kept.begin(), kept.end(), path) == kept.end()) {
      fs::remove(path, ec);
      continue;
    }
    // Without the kept file the copy had not begun: the earlier file stands.
    const std::string before = KeptPathOf(path);
    if (!fs::exists(before, ec)) continue;
    // Still the same file as the earlier one (the copy had not replaced it):
    // a rename of one name of a file over another does nothing.
    if (fs::exists(path, ec) && fs::equivalent(before, path, ec)) fs::remove(before, ec);
    else fs::rename(before, path, ec);
    if (ec) return ExportRecovery::Unusable;
  }
  fs::remove(staged, ec);
  return base::RemoveActionJournal(journal_path) ? ExportRecovery::Undone : ExportRecovery::Unusable;
}

}  // namespace bankexport_detail

bool ExportOrders(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, const ExportFolders& folders,
                  std::uint16_t bank_code_of_type) {
  const std::string base = OrderSetBaseName(list.BankType(), list.Kinds());
  const std::string stored = core::AppendCharIfMissing(U'/', folders.data_dir) + base + ".DTA";
  const std::string working = core::AppendCharIfMissing(U'/', folders.report_dir) + base + ".IMP";
  const std::string accounting = fs::path(working).replace_extension(".UCE").string();
  const std::string staged = StagedSetOf(stored), journal_path = JournalPathOf(stored);
  std::error_code ec;
  fs::create_directories(folders.data_dir, ec);
  fs::create_directories(folders.report_dir, ec);
  list.data_dir = folders.data_dir;
  // Kept when the caller holds it already: closed and opened again, another
  // user's creation could take it in between.
  if (!params.IsOpenForUpdate()) params.ReopenForBankType();

  // A run stopped part way is finished or undone first, under the same hold
  // of the parameters: a finished one is the set asked for now.
  switch (bankexport_detail::RecoverInterruptedExport(stored, params)) {
    case bankexport_detail::ExportRecovery::Completed:
      params.ReopenForRead();
      platform::show_message("Info",
                             "Přerušené vytváření příkazů bylo dokončeno, soubory pro banku jsou vytvořeny.\r"
                             "Nová data se nevytvářejí.",
                             'I');
      return true;
    case bankexport_detail::ExportRecovery::Unusable:
      params.ReopenForRead();
      return false;
    default: break;
  }

  // The journal goes first and names every file before the run puts it
  // anywhere: a run killed part way is undone or finished by the next one.
  base::TActionJournal journal;
  journal.Set("action", "bank-export");
  journal.Set("stored", stored);
  journal.Set("staged", staged);
  bool noted = true;
  list.note_output = [&](const std::string& path) {
    std::error_code ec;
    const bool earlier = fs::exists(path, ec);
    journal.Add("output", path);
    if (earlier) journal.Add("kept", path);
    noted = base::WriteActionJournal(journal_path, journal);
    if (noted && earlier) {
      const std::string before = KeptPathOf(path);
      fs::remove(before, ec);
      // A medium without hard links gets a copy.
      fs::create_hard_link(path, before, ec);
      if (ec) noted = core::CopyFileWithProgress(path, before);
    }
    return noted;
  };
  struct StopNoting {
    TExtObjectListObecB& list;
    ~StopNoting() { list.note_output = nullptr; }
  } stop_noting{list};

  auto fail = [&](const std::string& caption, const std::string& text, bool show_protocol) {
    // Nothing of the run stays: its copies, its working files, its journal.
    (void)bankexport_detail::RecoverInterruptedExport(stored, params);
    params.ReopenForRead();
    platform::show_message(caption, text, 'I');
    if (show_protocol) {
      list.SetErrorFlag(false);
      core::TProtocolWindowSettings settings;
      settings.caption = "Protokol chyb";
      settings.show_error_filter = true;
      (void)core::ProtocolViewer().ShowProtocol(list.Protocol(), settings);
    }
    return false;
  };

  std::vector<const Type_ObecB_obj*> orders;
  for (int i = 0; i < list.Count(); ++i) {
    Type_ObecB_obj* o = list.OrderAt(i);
    o->SetIssueDate(list.issue_date);
    o->SetDueDate(list.due_date);
    orders.push_back(o);
  }
  // The working files are the run's outputs too: an undone run leaves the
  // earlier ones.
  if (!bankexport_detail::CanWriteLater(stored) || !base::WriteActionJournal(journal_path, journal) ||
      !list.note_output(working) || !list.note_output(accounting)) {
    list.AddErrorLine("Kritická chyba: vytvoření nebo zápis do souboru " + stored);
    return fail("Info", "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"", true);
  }
  if (!WritePaymentFile(list, params, ctx, working, bank_code_of_type) || list.ErrorFlag() || !noted)
    return fail("Info", "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"", true);
  if (!WriteAccountingFile(list, params, ctx, working) || !noted)
    return fail("Chyba", "Vaše data (příkazy k úhradě do účetnictví) nebyla vytvořena", false);

  // HSOF and EXPB change the texts of some orders while writing them: the
  // stored orders show what went to the bank. The set is staged whole, then
  // the journal says the run is complete, then the parameters and the set
  // take the run: from here on a stopped run is finished, never repeated.
  journal.Add("param", "UB072|" + core::DateToDotText(list.issue_date));
  journal.Add("param", "UB073|" + core::DateToDotText(list.due_date));
  if (list.BankType() == 5) {
    journal.Add("param", "UB124|" + core::DateToDotText(list.issue_date));
    if (list.kb_file_number != 0) journal.Add("param", "UB125|" + std::to_string(list.kb_file_number));
  }
  for (int bit = 0; bit < 10; ++bit)
    if (list.Kinds() & (1u << bit))
      journal.Add("param", std::string(kProcessedKindItems[bit]) + "|" + std::to_string(list.SortNumber()));
  if (!WriteOrderSetFile(staged, orders)) {
    list.AddErrorLine("Kritická chyba: vytvoření nebo zápis do souboru " + stored);
    return fail("Info", "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"", true);
  }
  journal.Set("state", "commit");
  if (!base::WriteActionJournal(journal_path, journal)) {
    list.AddErrorLine("Kritická chyba: zápis do souboru " + journal_path);
    return fail("Info", "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"", true);
  }
  if (bankexport_detail::RecoverInterruptedExport(stored, params) != bankexport_detail::ExportRecovery::Completed) {
    params.ReopenForRead();
    platform::show_message("Chyba", "Sadu příkazů " + stored + " nelze uložit; dokončí ji příští vytvoření.", 'E');
    return false;
  }
  params.ReopenForRead();
  platform::show_message("Info", "Vaše data byla v pořádku vytvořena", 'I');
  return true;
}

}  // namespace pel::payments::bank
