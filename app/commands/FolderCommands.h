// The user folder's commands of the "メニュー設定" sub-menu.
#pragma once

#include "app/commands/Rebuild.h"
#include "platform/Platform.h"
#include "settings/ProgramSettings.h"
#include "ui/MenuItem.h"

namespace kanpyon::commands {

// "任意フォルダ指定": a folder from the browser, which becomes the user folder only once its
// display settings dialog (`dialogItem` is that dialog's command) is confirmed; the menu is built
// anew either way. Cancelling the browser changes nothing.
void ChooseUserFolder(platform::Platform& platform, TComponent* owner, ProgramSettings& settings, TMenuItem& dialogItem,
                      const Rebuild& rebuild);

// "メニュー更新": the menu built anew from the folders as they are.
void UpdateMenu(const ProgramSettings& settings, const Rebuild& rebuild);

// "ユーザ指定削除": the menu without a user folder, without a question.
void RemoveUserFolder(ProgramSettings& settings, const Rebuild& rebuild);

}  // namespace kanpyon::commands
