#pragma once
// Qt menus made from the shell's menu model: filled once with an action
// per item (its id as the action's data, its accelerator as the shortcut),
// then given the model of each new state item by item.

#include <QMenu>
#include <functional>
#include <vector>

#include "shell/MenuModel.h"

namespace ui {

// Adds the model's items to `menu`; choosing one calls `command` with the
// id the action has then (the pause item changes its id).
void FillMenu(QMenu* menu, const shell::Menu& model, const std::function<void(int)>& command);
// The texts, ids, checks and enabled states of `model`, by position.
void ApplyMenu(QMenu* menu, const shell::Menu& model);
// The window's keys without menu items, as actions of `window`.
void AddWindowKeys(QWidget* window, const std::vector<shell::WindowKey>& keys,
                   const std::function<void(int)>& command);
// The action of `menu` whose id is `id`, or nullptr.
QAction* FindAction(const QMenu* menu, int id);

}  // namespace ui
