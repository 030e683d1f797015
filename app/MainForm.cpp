// The main form's life: its stored components, start-up, the close query and the end.
#include <memory>

#include "app/DisplayScale.h"
#include "app/MainForm.h"
#include "app/TrayWait.h"
#include "settings/Settings.h"
#include "shell/Common.h"
#include "tray/TaskTray.h"
#include "ui/Errors.h"
#include "ui/Icon.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

constexpr int BaseImageCount = 12;
constexpr int BaseImagesPerRow = 4;

TMenuItem* AddItem(TMenuItem& parent, const char* name, const char* caption, int imageIndex, int tag = -1) {
  auto item = std::make_unique<TMenuItem>(caption, tag);
  item->Name = name;
  item->ImageIndex = imageIndex;
  return &parent.Add(std::move(item));
}

void SetManual(TMenuItem* item) {
  item->AutoHotkeys = TMenuAutoFlag::maManual;
  item->AutoLineReduction = TMenuAutoFlag::maManual;
}

TClickEvent Bind(TForm1* form, void (TForm1::*handler)(TMenuItem&)) {
  return [form, handler](TMenuItem& sender) { (form->*handler)(sender); };
}

// One image out of a strip of images of that size; what lies outside the strip stays transparent.
Pixels CutBaseImage(const Pixels& strip, int index, int size) {
  Pixels image(size, size, 0);
  const int left = (index % BaseImagesPerRow) * size;
  const int top = (index / BaseImagesPerRow) * size;
  for (int y = 0; y < size && top + y < strip.height; ++y) {
    for (int x = 0; x < size && left + x < strip.width; ++x) image.At(x, y) = strip.At(left + x, top + y);
  }
  return image;
}

}  // namespace

TForm1::TForm1(platform::Platform& platform)
    : MainWindow(platform, *this),
      PopupMenu1(this),
      ImageList1(this, MenuImageSize(platform.SmallIconSize()), MenuImageSize(platform.SmallIconSize())),
      Icons(platform, ImageList1),
      FolderWatch(platform, [this] { RebuildMenu(FolderInForce()); }),
      platform_(platform) {
  LoadComponents();
  FormCreate();
}

TForm1::~TForm1() {
  // The lists go before the components. The tray icon leaves first of them: the end of the icon
  // loader may wait for a shell call, and the program is gone for the user once its icon is.
  FormDestroy();
  trayWait_.reset();
  TaskTray1.reset();
}

void TForm1::LoadComponents() {
  // The tray icon reaches the shell here, while the form is still loading.
  TaskTray1 = std::make_unique<TTaskTray>(this, platform_);
  TaskTray1->SetPopupMenuR(&PopupMenu1);
  TaskTray1->SetTipString("Kanpyon");
  // The notification area shows icons at the small-icon size; one drawn at that size stays crisp.
  const int trayIconSize = platform_.SmallIconSize();
  TaskTray1->Icon().SetHandle(platform_.ProgramIcon(trayIconSize), trayIconSize);
  TaskTray1->SetIconID(1);
  // The menu opens on this press: a root that could not be watched may be back by now.
  TaskTray1->OnMouseDown = [this](TComponent&, TMouseButton button, TShiftState, int, int) {
    if (button == mbRight) FolderWatch.MenuOpening();
  };
  try {
    TaskTray1->SetRegistered(true);
    TaskTray1->Loaded();
  } catch (const EInvalidOperation&) {
    // A registered icon was refused by the shell: at log-on the notification area may not be
    // there yet, so it is awaited. One that could not be registered has nothing to wait for.
    if (!TaskTray1->Registered()) throw;
    trayWait_ = std::make_unique<TrayWait>(platform_, *TaskTray1, std::current_exception());
  }

  PopupMenu1.Images = &ImageList1;
  PopupMenu1.EntryPath = [this](const TMenuItem& item) { return EntryPathOf(item); };
  PopupMenu1.AutoHotkeys = TMenuAutoFlag::maManual;
  PopupMenu1.OnLayout = [this](TMenuItem& level, const platform::Monitor& monitor) { LayOutLevel(level, monitor); };
  TMenuItem& top = PopupMenu1.Items();
  PopUserBer = AddItem(top, "PopUserBer", "-", -1);
  PopWeb = AddItem(top, "PopWeb", text::Favorites, 5);
  PopWebBar = AddItem(top, "PopWebBar", "-", -1);
  PopDisk = AddItem(top, "PopDisk", text::Desktop, 6);
  PopDisk->Visible = false;
  PopDiskBar = AddItem(top, "PopDiskBar", "-", -1);
  PopDiskBar->Visible = false;

  PopMenu = AddItem(top, "PopMenu", text::MenuSettings, 8);
  PopSel = AddItem(*PopMenu, "PopSel", text::SelectFiles, 3);
  PopSel->OnClick = Bind(this, &TForm1::PopSelClick);
  UpdatePop = AddItem(*PopMenu, "UpdatePop", text::UpdateMenu, 2);
  UpdatePop->OnClick = Bind(this, &TForm1::UpdatePopClick);
  PopSelBar = AddItem(*PopMenu, "PopSelBar", "-", -1);
  PopFolder = AddItem(*PopMenu, "PopFolder", text::ChooseFolder, 4);
  PopFolder->OnClick = Bind(this, &TForm1::PopFolderClick);
  PopDel = AddItem(*PopMenu, "PopDel", text::RemoveFolder, 7);
  PopDel->OnClick = Bind(this, &TForm1::PopDelClick);
  PopStartupBar = AddItem(*PopMenu, "PopStartupBar", "-", -1);
  PopStartup = AddItem(*PopMenu, "PopStartup", text::StartWithWindows, -1);
  PopStartup->OnClick = Bind(this, &TForm1::PopStartupClick);
  PopupMenu1.OnPopup = [this] { PopupMenu1Popup(); };

  PopComm = AddItem(top, "PopComm", text::Functions, 9);
  PopEXEC = AddItem(*PopComm, "PopEXEC", text::OpenMode, -1);
  PopEXEC->Checked = true;
  PopEXEC->OnClick = Bind(this, &TForm1::PopEXECClick);
  PopIMG = AddItem(*PopComm, "PopIMG", text::IconMode, -1);
  PopIMG->OnClick = Bind(this, &TForm1::PopIMGClick);
  PopIcons = AddItem(*PopComm, "PopIcons", text::IconSheet, 10);
  PopIcons->OnClick = Bind(this, &TForm1::PopIconsClick);

  N2 = AddItem(top, "N2", text::Information, 1);
  SetManual(N2);
  PopVer = AddItem(*N2, "PopVer", text::Version, 1);
  SetManual(PopVer);
  PopName = AddItem(*N2, "PopName", text::Author, 1);
  SetManual(PopName);
  PopDate = AddItem(*N2, "PopDate", text::Date, 1);
  SetManual(PopDate);
  PopCnt = AddItem(*N2, "PopCnt", text::CountInitial, 1, 0);

  PopBar1 = AddItem(top, "PopBar1", "-", -1);
  PopClose = AddItem(top, "PopClose", text::Exit, 0);
  SetManual(PopClose);
  PopClose->OnClick = Bind(this, &TForm1::PopCloseClick);

  // Art drawn smaller than the list's images stands centred in them.
  const int artSize = BaseArtSize(ImageList1.Width());
  const Pixels strip = platform_.BaseImageStrip(artSize);
  for (int index = 0; index < BaseImageCount; ++index) ImageList1.Add(CutBaseImage(strip, index, artSize));
}

void TForm1::FormCreate() {
  // The main window is created hidden and without a taskbar button: nothing is shown but the
  // tray icon.
  FavoritesPath = shell::GetDesktopPath(platform_);
  const auto folders = shell::DeriveShellFolders(FavoritesPath, shell::GetFavoritesPath(platform_));
  if (!folders) return;
  DesktopPath = folders->DesktopPath;
  FavoritesPath = folders->FavoritesPath;
  IniPath = settings::SettingsFilePath(platform_);
  LoadSettings();
  PackKinds();
  if (!platform_.DirectoryExists(UserPath)) UserPath.clear();
  PopList = std::make_unique<std::vector<TPopRec>>();
  KindList = std::make_unique<std::vector<TKindRec>>();
  RebuildMenu(UserPath);
  StartHotKey();
}

// The flag stays as the platform set it: the close never refuses by itself.
void TForm1::FormCloseQuery(bool&) {
  // After an early end of start-up there is no settings file to write.
  if (IniPath.empty()) return;
  SaveSettings();
}

void TForm1::FormDestroy() {
  if (hotKeyRegistered_) platform_.UnregisterHotKey();
  hotKeyRegistered_ = false;
  PopList.reset();
  KindList.reset();
}

bool TForm1::CloseQuery() {
  bool CanClose = true;
  FormCloseQuery(CanClose);
  return CanClose;
}

void TForm1::PopCloseClick(TMenuItem&) { platform_.CloseMainWindow(); }

std::exception_ptr TForm1::TrayRefusal() const { return trayWait_ ? trayWait_->GaveUp() : nullptr; }

}  // namespace kanpyon

