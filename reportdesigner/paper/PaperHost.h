#pragma once
// What the paper, its section panels and its element controls ask of the
// designer window and tell it. The window answers through these two
// entries (the codes are the window's own: questions 4 pointer tool,
// 5 make current, 7 remove from the selection, 8 add to it, 12 properties,
// 16 the active tool or -1 in paste mode, 20 next chooser entry; notices
// 1 position, 2 size, 9 move the other selected, 10 record a change step,
// 11 section settings, 13 mouse position, 14 section height changed,
// 22 mouse over a section, 128 + section a click in a section).

namespace pel::reportdesigner::paper {

class TSesPrvek;

class TPaperHost {
 public:
  virtual ~TPaperHost() = default;
  // A question of a control, `element` the one that asks (or none).
  virtual int AnswerPaperQuery(int code, TSesPrvek* element) = 0;
  // A notice of the paper or a control, with its two figures.
  virtual int TakePaperNotice(int code, int a, int b) = 0;
};

// Question and notice codes the controls send.
enum : int {
  kQueryPointerTool = 4, kQueryMakeCurrent = 5, kQueryRemoveFromSelection = 7, kQueryAddToSelection = 8,
  kQueryProperties = 12, kQueryActiveTool = 16, kQueryNextChooserEntry = 20
};
enum : int {
  kNoticePosition = 1, kNoticeSize = 2, kNoticeMoveOthers = 9, kNoticeRecordChange = 10,
  kNoticeSectionSettings = 11, kNoticeMousePosition = 13, kNoticeSectionHeight = 14, kNoticeOverSection = 22,
  kNoticeClickInSection = 128
};
// The change step a drag of an element records ("posun prvku").
inline constexpr int kStepMoveElement = 7;

}  // namespace pel::reportdesigner::paper
