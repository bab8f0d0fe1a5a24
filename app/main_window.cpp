#include "app/main_window.h"

#include <vector>

#include "app/about_box.h"
#include "app/book_steps.h"
#include "app/keyboard.h"
#include "app/now_playing_file.h"
#include "app/program_resources.h"
#include "app/tick_steps.h"
#include "detect/delete_folder_files.h"
#include "detect/song_detection.h"
#include "skin/skin_binding.h"

namespace tonvia {
namespace {

constexpr char kClassName[] = "TonviaMainWindow";
constexpr COLORREF kResultsColour = RGB(0, 136, 255);
constexpr COLORREF kLabelColour = RGB(0, 0, 0);

// The page field takes and gives up whole pages, which costs its edit box time linear in their
// length: its box lives on a thread of its own (app/edit_box_thread.h).
constexpr Control kOwnThreadControl = Control::PageText;

const char* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "BUTTON";
    case ControlKind::Edit: return "EDIT";
    case ControlKind::Label:
    case ControlKind::TransparentLabel: return "STATIC";
  }
  return "STATIC";
}

// Makes one control from its row, with its font and initial text.
HWND CreateControl(HWND parent, const ControlRow& row, HFONT font) {
  HWND child = CreateWindowExA(row.exStyle, ClassOf(row.kind), "", row.style, row.left, row.top,
                               row.width, row.height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(row.control))),
                               GetModuleHandleA(nullptr), nullptr);
  if (!child) return nullptr;
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (row.kind == ControlKind::Edit) SendMessageA(child, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextA(child, InitialText(row));
  return child;
}

}  // namespace

MainWindow::MainWindow(const ShellSettings& settings, OpenWindows& windows, TutorialWindow& tutorial)
    : shell_(settings),
      settings_(settings.settingsLocations),
      book_(settings_),
      shifts_(&book_),
      song_(shifts_, &book_),
      steps_(MakeTickSteps(settings_, book_, song_, [this] { return hwnd() != nullptr; },
                           titleSongs_)),
      representationSteps_(
          MakeRepresentationSteps(settings_, book_, song_, [this] { return hwnd() != nullptr; })),
      windows_(windows),
      tutorial_(tutorial),
      myKeyDialog_(windows, book_, [this](const Text& title) { PresentAgainHandlingMessages(title); }),
      bookWindow_(windows, book_) {
  menus_.Add(CommandId::SaveMyKey, [this] { myKeyDialog_.Open(CurrentSong()); },
             [this] { return !CurrentSong().empty(); });
  // The shift commands can be chosen once a song is shown.
  const auto shift = [this](CommandId id, bool (PresentedSong::*change)()) {
    menus_.Add(
        id,
        [this, change] {
          if ((song_.*change)()) PresentAgainHandlingMessages(song_.Title());
        },
        [this] { return song_.Any(); });
  };
  shift(CommandId::ShiftUp, &PresentedSong::ShiftUp);
  shift(CommandId::ShiftDown, &PresentedSong::ShiftDown);
  shift(CommandId::ShiftReset, &PresentedSong::ResetShift);
  menus_.Add(CommandId::OpenBook, [this] { bookWindow_.Open(); });
  menus_.Add(CommandId::About, [this] { ShowAboutBox(hwnd(), AboutText(settings_, book_)); });
}

MainWindow::~MainWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

HWND MainWindow::control(Control control) const { return controls_[static_cast<int>(control)]; }

bool MainWindow::Create() {
  if (!CreateCentred(kClassName, kMainWindowTitle, kWidth, kHeight)) return false;
  CreateControls();
  AddToSystemMenu(hwnd(), menus_);
  UseResultsMenu(control(Control::Results), menus_);
  RunCreationHandler();
  return hwnd() != nullptr;
}

void MainWindow::Show() {
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void MainWindow::CreateControls() {
  HFONT guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  resultsFont_.Reset(CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, nullptr));

  // Created from the last row of the table to the first, each with its settings and text. The
  // initial texts are no changes: the field store has no handlers yet.
  for (int i = static_cast<int>(kControlCount) - 1; i >= 0; --i) {
    const ControlRow& row = kControls[i];
    const bool results = row.control == Control::Results;
    const HFONT font = results && resultsFont_.get() ? resultsFont_.get() : guiFont;
    const HWND parent = hwnd();
    auto create = [parent, &row, font] { return CreateControl(parent, row, font); };
    const bool ownThread = row.control == kOwnThreadControl;
    HWND child = ownThread ? pageField_.StartHandlingMessages(parent, create) : create();
    controls_[static_cast<int>(row.control)] = child;
    if (row.field) fields_.Bind(*row.field, child, ownThread ? &pageField_ : nullptr);
  }
  // Stacked in table order, the first on top: each control in turn goes to the top, last row
  // first.
  for (int i = static_cast<int>(kControlCount) - 1; i >= 0; --i) {
    SetWindowPos(control(kControls[i].control), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (HWND child : controls_) ShowWindow(child, SW_SHOWNA);

  fields_.OnChanged(Field::DriveLetter, [this] {
    settings_.SaveDriveLetter(fields_.Read(Field::DriveLetter));
    FollowLyricFolder();
  });
  fields_.OnChanged(Field::LyricFolderSuffix, [this] { FollowLyricFolder(); });
}

void MainWindow::RunCreationHandler() {
  AttachCarriedSkin();
  if (!settings_.Exists()) {
    shell_.showWarning("使用前请务必设置好酷狗盘符！不懂看帮助！", "重要提示：");
  }
  fields_.Write(Field::DriveLetter, settings_.DriveLetter());
  // Opened now, so that the first song waits for no opening; a book that cannot be used leaves
  // the program as it is without one.
  book_.Ready();
  TellSetAsideBook(book_, fields_);
}

void MainWindow::Start() {
  if (!timer_) return;
  timer_->SetPeriod(kDetectionPeriod);
  // Watched before it is emptied, so that no file written after the emptying goes unnoticed.
  FollowLyricFolder();
  DeleteFolderFiles(LyricFolder(fields_), "");
  EnableWindow(control(Control::StartButton), FALSE);
  // Unlike a lyric file, a title shows the song playing now: the songs playing already count.
  if (settings_.WindowTitles() && !titles_->Running()) {
    titles_->Start();
    titles_->Poll();
  }
}

void MainWindow::Stop() {
  if (!timer_) return;
  timer_->SetPeriod(0);
  watch_->Release();
  titles_->Stop();
  titleSongs_.Clear();
  EnableWindow(control(Control::StartButton), TRUE);
}

void MainWindow::OnTitleSong(const PlayerSong& song) {
  titleSongs_.Put(song);
  PostMessageA(hwnd(), kTitleSongMessage, 0, 0);
}

void MainWindow::TickHandlingMessages() {
  ++ticksRunning_;
  RunTickHandlingMessages(steps_, fields_);
  --ticksRunning_;
}

Text MainWindow::CurrentSong() const { return fields_.Read(Field::SongTitle); }

void MainWindow::PresentAgainHandlingMessages(const Text& title) {
  if (!hwnd() || title.empty()) return;
  if (ticksRunning_ == 0 && CurrentSong() == title) {
    TickState tick;
    tick.song = title;
    ++ticksRunning_;
    RunStepsHandlingMessages(representationSteps_, fields_, tick);
    --ticksRunning_;
  } else if (song_.Any() && song_.Title() == title) {
    // A tick is running (its page may already be in the page field) or the title field names
    // the next song: the box's song is shown again as it was kept, with its shift now.
    song_.ShowHandlingMessages(fields_);
    WriteNowPlayingFile(settings_, song_);
  }
}

// While detection runs, the watch follows the lyric folder the fields name: re-armed when the
// drive letter or the path suffix changes, and at a tick for a folder that could not be watched
// before (one that did not exist yet).
void MainWindow::FollowLyricFolder() {
  if (!timer_ || timer_->Period() <= 0) return;
  watch_->Watch(LyricFolder(fields_), LyricPattern(fields_));
}

void MainWindow::OnCommand(int id, int code) {
  if (id == ControlId(Control::StartButton) && code == BN_CLICKED) {
    Start();
  } else if (id == ControlId(Control::StopButton) && code == BN_CLICKED) {
    Stop();
  } else if (id == ControlId(Control::TutorialButton) && code == BN_CLICKED) {
    tutorial_.Open();
  } else if (code == EN_CHANGE) {
    for (const ControlRow& row : kControls) {
      if (ControlId(row.control) == id && row.field) fields_.OnEditChanged(*row.field);
    }
  }
}

HBRUSH MainWindow::ColourControl(HDC dc, HWND child, UINT message) {
  if (child == control(Control::Results)) {
    SetTextColor(dc, kResultsColour);
    SetBkColor(dc, GetSysColor(message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    return GetSysColorBrush(message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
  }
  if (child == control(Control::TitleLabel) || child == control(Control::DriveLabel)) {
    // The window clips its children, so nothing is painted under a label that fills its
    // background with no brush: paint the window's own background (skinned or not) there first.
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd(), &origin, 1);
    POINT previous;
    SetWindowOrgEx(dc, origin.x, origin.y, &previous);
    SendMessageA(hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
    SetTextColor(dc, kLabelColour);
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return nullptr;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      timer_.emplace(hwnd());
      watch_.emplace(hwnd());
      titles_.emplace([this](const PlayerRow&, const PlayerSong& song) { OnTitleSong(song); });
      windows_.Opened(hwnd());
      break;
    case WM_DESTROY:
      // Before the children go: the page field's box goes on its own thread (edit_box_thread.h).
      pageField_.DestroyBox();
      break;
    case WM_NCDESTROY:
      timer_.reset();
      watch_.reset();
      titles_.reset();
      titleSongs_.Clear();
      for (HWND& child : controls_) child = nullptr;
      fields_.UnbindAll();
      windows_.Closed(hwnd());
      break;
    case WM_COMMAND:
      if (lParam) {
        OnCommand(LOWORD(wParam), HIWORD(wParam));
      } else if (HIWORD(wParam) <= 1) {  // a menu (0) or a shortcut (1, app/keyboard.h)
        menus_.Run(LOWORD(wParam));
      }
      return 0;
    case WM_SYSCOMMAND:
      if (menus_.Run(static_cast<int>(wParam & 0xFFF0))) return 0;
      break;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) menus_.UpdateRows(reinterpret_cast<HMENU>(wParam), kSystemMenu);
      break;
    case WM_NEXTDLGCTL: {  // Tab and Shift+Tab (app/keyboard.h)
      std::vector<HWND> stops;
      for (Control stop : kTabOrder) {
        // Skipped while busy: the focus would wait for the box's thread.
        const bool busy = stop == kOwnThreadControl && pageField_.Busy();
        stops.push_back(busy ? nullptr : control(stop));
      }
      MoveFocusAmong(stops, wParam != 0);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kDetectionTimerId) {
        if (!watch_->Armed()) FollowLyricFolder();
        // The fallback for a title change that no event announced.
        titles_->Poll();
        TickHandlingMessages();
      } else if (wParam == kLyricSettleTimerId && watch_->Settled()) {
        TickHandlingMessages();
      }
      return 0;
    case kLyricFolderChangedMessage:
      watch_->Changed(wParam);
      return 0;
    case kTitleSongMessage:
      // None waits when a tick has taken it meanwhile, or after Stop.
      if (titleSongs_.HasSong()) TickHandlingMessages();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = ColourControl(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message)) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace tonvia
