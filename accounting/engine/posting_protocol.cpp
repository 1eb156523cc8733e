/*
 * Gathers the findings of an accounting run as text lines, shows them in the message window as
 * they arrive and stores them as one file at the end. Open deletes the earlier file and empties
 * the list, the add methods fill it, and Save encodes, writes and empties it. WriteErrorSection
 * turns the posting counters into lines and sends them through AddProtocolLine, so the window's
 * filter also decides what reaches the file.
 */
#include "accounting/engine/posting_protocol.h"

#include <filesystem>

#include "accounting/engine/posting_errors.h"
#include "accounting/engine/text_helpers.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting {

// The message lines are held by reference and must outlive the protocol.
PostingProtocol::PostingProtocol(MessageLines& messages, int plant, std::string period_text)
    : messages_(messages), plant_(plant), period_text_(std::move(period_text)) {}

std::string PostingProtocol::HeadingLine() const {
  return IntRight(plant_, 3) + "  Protokol o chybách při zúčtování mezd za období " + period_text_;
}

void PostingProtocol::Open(const std::string& report_dir) {
  // With the error code a failed removal is ignored instead of thrown, so it does not end the run.
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(report_dir) / kPostingProtocolFile, ec);
  lines_.clear();
}

void PostingProtocol::AddProtocolLine(const std::string& text) {
  // This check comes before anything is stored: a skipped text reaches neither the list nor the
  // heading test, so it cannot open a protocol by itself.
  if (messages_.ShowsBeyondFirst(text)) return;
  messages_.Add(text, LineStyle::Error);
  if (lines_.empty()) lines_.push_back(HeadingLine());
  lines_.push_back(text);
}

void PostingProtocol::WriteErrorSection(int mode, const PostingErrorCounters& counters) {
  if (!counters.HasErrors()) return;
  if (mode == 2) {
    bool any = false;
    // HasErrors alone does not choose the section, so the slots are scanned first; otherwise a
    // heading could stand with no line under it.
    for (int i = 1; i <= kWageTypeSlots && !any; ++i) any = counters.A(i) != 0 || counters.B(i) != 0;
    for (int j = 1; j <= kGroupSlots && !any; ++j) any = counters.C(j) != 0;
    if (!any) return;
    AddProtocolLine(" ");
    AddProtocolLine("Chyby zjištěné při zúčtování mezd");
    for (int i = 1; i <= kWageTypeSlots; ++i) {
      // Slot i belongs to wage type i + 9, so slot 1 prints as wage type 10.
      const std::string start = "Druh mzdy:" + IntRight(i + 9, 3) + "   Kč:";
      if (counters.A(i) != 0)
        AddProtocolLine(start + IntRight(counters.A(i), 9) +
                        "  Chybí druh mzdy v tab 2.4.2 Druhy mezd - zúčtovací skupiny");
      if (counters.B(i) != 0)
        AddProtocolLine(start + IntRight(counters.B(i), 9) +
                        "  Chybí zúčt.skup. v tab 2.4.2 Druhy mezd - zúčtovací skupiny ");
    }
    for (int j = 1; j <= kGroupSlots; ++j)
      if (counters.C(j) != 0)
        AddProtocolLine("Zúčt.skup:" + IntRight(j, 3) + "   Kč:" + IntRight(counters.C(j), 9) +
                        "  Chybí zúčt.skupina v tab 2.4.1 Zúčtovací skupiny - účty");
    AddProtocolLine(" ");
    return;
  }
  // Modes 3 and 4 read the A counters differently from mode 2. In mode 3 the index is the
  // deduction number and the value its amount; in mode 4 the value itself is the insurer code to
  // print.
  bool any = false;
  for (int k = 1; k <= 90 && !any; ++k) any = counters.A(k) != 0;
  if (!any) return;
  if (mode == 3) {
    AddProtocolLine(" ");
    AddProtocolLine("Chyby zjištěné při zúčtování srážek");
    for (int k = 1; k <= 90; ++k)
      if (counters.A(k) != 0)
        AddProtocolLine("Srážka:" + IntRight(k, 3) + "   Kč:" + IntRight(counters.A(k), 9) +
                        "  Chybí účet v tabulce 2.4.3 Druhy srážek ze mzdy  - účty");
    AddProtocolLine("");
  } else if (mode == 4) {
    AddProtocolLine(" ");
    AddProtocolLine("Chyby zjištěné při tvorbě převodního souboru");
    for (int k = 1; k <= 50; ++k)
      if (counters.A(k) != 0)
        AddProtocolLine("Zdravotní pojišťovna " + IntRight(counters.A(k), 3) + " není v Tabulce účtů pro odvody");
    AddProtocolLine(" ");
  }
}

bool PostingProtocol::Save(const std::string& report_dir, int format_number) {
  if (lines_.empty()) return true;
  std::vector<std::string> stored;
  stored.reserve(lines_.size());
  for (const std::string& line : lines_) stored.push_back(core::FromUtf8(core::CodeTable::Kamenicky, line));
  // The list is emptied before the write, so a second call finds no lines and returns true without
  // writing.
  lines_.clear();
  const std::string path = (std::filesystem::path(report_dir) / kPostingProtocolFile).string();
  return SaveAccountingTextFile(&stored, path, format_number, messages_);
}

}  // namespace pel::accounting
