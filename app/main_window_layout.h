// The main window's title and its controls, once: each control's command id, names, kind, place,
// size, window style, initial text and the field it holds. The window builds itself from this table and the
// driver (tools/driver) finds controls through it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <iterator>
#include <optional>

#include "app/window_ids.h"
#include "tick/fields.h"

namespace tonvia {

// The main window's title (ASCII), by which the driver finds the window.
inline constexpr char kMainWindowTitle[] = "Tonvia v2.0 - Velmora";

// The main window's controls in stacking order (first on top), in the order of kControls. The
// timer 时钟1 has no window and is not listed.
enum class Control {
  TutorialButton,
  SpareRightText,
  SuffixLabel,
  LyricFolderSuffix,
  DriveLabel,
  TitleLabel,
  DriveLetter,
  StopButton,
  FullNameLabel,
  TitleFallbackRightMarker,
  TitleRightMarker,
  TitleLeftMarker,
  SongTitle,
  FullName,
  PageText,
  KeySuffixMarker,
  KeyPrefixMarker,
  StartButton,
  Results,
};

enum class ControlKind { Button, Edit, Label, TransparentLabel };

struct ControlRow {
  Control control;
  CommandId id;               // its command id, fixed in app/window_ids.h
  const wchar_t* name;        // English name, also the driver's name for it on the command line
  const wchar_t* layoutName;  // the control's name in the window layout
  ControlKind kind;
  int left, top, width, height;
  DWORD style;  // without WS_VISIBLE: controls are shown once all exist and are stacked
  DWORD exStyle;
  const char* text;  // initial text (code page 936); nullptr: the field's own (tick/fields.h)
  std::optional<Field> field;  // the field the edit box holds
};

namespace control_style {

inline constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
// Common edit settings: no ES_NOHIDESEL, so the selection hides while the box lacks the focus.
inline constexpr DWORD kLineEdit = kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
inline constexpr DWORD kCentredLineEdit = kChild | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
inline constexpr DWORD kButton =
    kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE;
inline constexpr DWORD kLabel = kChild | SS_LEFT;
inline constexpr DWORD kTransparentLabel = kChild | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX;
inline constexpr DWORD kEdge = WS_EX_CLIENTEDGE;

}  // namespace control_style

// The results box's notice before the first lookup.
inline constexpr char kResultsNotice[] =
    "本查询软件同步网络数据库，实时更新。\r\n\r\n"
    "所有数据均由网友分享！\r\n\r\n"
    "本软件由 《Velmora》 编写。\r\n\r\n"
    "项目主页：http://tonvia.example.org/\r\n\r\n"
    "意见与反馈：请在项目主页留言。";

// All controls, first on top.
inline constexpr ControlRow kControls[] = {
    {Control::TutorialButton, CommandId::TutorialButton, L"tutorial", L"按钮2", ControlKind::Button, 305, 60, 124, 32,
     control_style::kButton, 0, "设置教程", std::nullopt},
    {Control::SpareRightText, CommandId::SpareRightText, L"right3", L"歌右边内容3", ControlKind::Edit, 800, 144, 136, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::SpareRightText},
    {Control::SuffixLabel, CommandId::SuffixLabel, L"suffixlabel", L"标签2", ControlKind::Label, 576, 108, 56, 16,
     control_style::kLabel, 0, "路径后缀", std::nullopt},
    {Control::LyricFolderSuffix, CommandId::LyricFolderSuffix, L"suffix", L"编辑框6", ControlKind::Edit, 544, 128, 144, 32,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::LyricFolderSuffix},
    {Control::DriveLabel, CommandId::DriveLabel, L"drivelabel", L"透明标签2", ControlKind::TransparentLabel, 9, 25, 55, 24,
     control_style::kTransparentLabel, 0, "酷狗盘符：", std::nullopt},
    {Control::TitleLabel, CommandId::TitleLabel, L"titlelabel", L"透明标签1", ControlKind::TransparentLabel, 206, 24, 68,
     24, control_style::kTransparentLabel, 0, "歌曲识别：", std::nullopt},
    {Control::DriveLetter, CommandId::DriveLetter, L"drive", L"编辑框1", ControlKind::Edit, 79, 24, 110, 27,
     control_style::kCentredLineEdit, control_style::kEdge, nullptr, Field::DriveLetter},
    {Control::StopButton, CommandId::StopButton, L"stop", L"按钮1", ControlKind::Button, 157, 59, 124, 32,
     control_style::kButton, 0, "停止检测", std::nullopt},
    {Control::FullNameLabel, CommandId::FullNameLabel, L"fullnamelabel", L"标签1", ControlKind::Label, 592, 224, 48, 24,
     control_style::kLabel, 0, "全名", std::nullopt},
    {Control::TitleFallbackRightMarker, CommandId::TitleFallbackRightMarker, L"right2", L"歌右边内容2", ControlKind::Edit, 808, 104, 120,
     24, control_style::kLineEdit, control_style::kEdge, nullptr, Field::TitleFallbackRightMarker},
    {Control::TitleRightMarker, CommandId::TitleRightMarker, L"right", L"歌右边", ControlKind::Edit, 808, 72, 120, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::TitleRightMarker},
    {Control::TitleLeftMarker, CommandId::TitleLeftMarker, L"left", L"歌左边", ControlKind::Edit, 808, 24, 112, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::TitleLeftMarker},
    // Disabled from the start: the detection pass writes the title, the user cannot type it.
    {Control::SongTitle, CommandId::SongTitle, L"title", L"准确歌名", ControlKind::Edit, 274, 21, 153, 27,
     (control_style::kCentredLineEdit & ~WS_TABSTOP) | WS_DISABLED, control_style::kEdge, nullptr,
     Field::SongTitle},
    {Control::FullName, CommandId::FullName, L"fullname", L"全名", ControlKind::Edit, 552, 248, 112, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::FullName},
    // The page field: several lines, scrolled sideways instead of wrapped. It lies out of view,
    // so wrapping serves nobody, and wrapping a long line costs time quadratic in its length.
    {Control::PageText, CommandId::PageText, L"page", L"编辑框5", ControlKind::Edit, 16, 432, 680, 384,
     control_style::kChild | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
         ES_WANTRETURN,
     control_style::kEdge, nullptr, Field::PageText},
    {Control::KeySuffixMarker, CommandId::KeySuffixMarker, L"suffixmarker", L"编辑框4", ControlKind::Edit, 816, 248, 112, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::KeySuffixMarker},
    {Control::KeyPrefixMarker, CommandId::KeyPrefixMarker, L"prefixmarker", L"编辑框3", ControlKind::Edit, 816, 288, 112, 24,
     control_style::kLineEdit, control_style::kEdge, nullptr, Field::KeyPrefixMarker},
    {Control::StartButton, CommandId::StartButton, L"start", L"开始", ControlKind::Button, 10, 60, 124, 32,
     control_style::kButton, 0, "开始检测", std::nullopt},
    // The results box: wrapped lines, vertical scroll bar, not a tab stop; the notice until
    // the first lookup.
    {Control::Results, CommandId::Results, L"results", L"编辑框2", ControlKind::Edit, 7, 101, 425, 176,
     control_style::kChild | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
     control_style::kEdge, kResultsNotice, Field::Results},
};

inline constexpr std::size_t kControlCount = std::size(kControls);

constexpr bool ControlRowsFollowTheEnum() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (kControls[i].control != static_cast<Control>(i)) return false;
  }
  return true;
}
static_assert(ControlRowsFollowTheEnum(), "kControls lists the controls in the order of the enum");

// The table's row of a control.
inline constexpr const ControlRow& RowOf(Control control) {
  return kControls[static_cast<std::size_t>(control)];
}

constexpr bool CommandIdsDiffer() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    for (std::size_t j = i + 1; j < kControlCount; ++j) {
      if (kControls[i].id == kControls[j].id) return false;
    }
  }
  return true;
}
static_assert(CommandIdsDiffer(), "every control has a command id of its own");

// The control's command identifier inside the main window.
inline constexpr int ControlId(Control control) { return static_cast<int>(RowOf(control).id); }

// The tab stops in the order Tab visits them: the visible controls in reading order, then the
// out-of-view fields, top to bottom.
inline constexpr Control kTabOrder[] = {
    Control::DriveLetter,      Control::StartButton,    Control::StopButton,
    Control::TutorialButton,   Control::TitleLeftMarker, Control::TitleRightMarker,
    Control::TitleFallbackRightMarker, Control::LyricFolderSuffix, Control::SpareRightText,
    Control::FullName,         Control::KeySuffixMarker, Control::KeyPrefixMarker,
    Control::PageText,
};

// The control's initial text (code page 936).
inline const char* InitialText(const ControlRow& row) {
  if (row.text) return row.text;
  return row.field ? InfoOf(*row.field).initialText : "";
}

}  // namespace tonvia
