#include "ui-qt/ModelMenus.h"

namespace ui {

void FillMenu(QMenu* menu, const shell::Menu& model, const std::function<void(int)>& command) {
  for (const shell::MenuItem& item : model.items) {
    if (item.separator()) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(QString::fromStdString(item.text));
    a->setData(item.id);
    a->setCheckable(item.checkable);
    a->setChecked(item.checked);
    a->setEnabled(item.enabled);
    if (item.isDefault) menu->setDefaultAction(a);
    if (!item.accelerator.empty()) {
      a->setShortcut(QKeySequence(QString::fromStdString(item.accelerator), QKeySequence::PortableText));
      // The client-area copy answers every key the desktop copies with.
      if (item.id == shell::command::kCopyClient)
        a->setShortcuts(QKeySequence::keyBindings(QKeySequence::Copy));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(a, &QAction::triggered, menu, [a, command] { command(a->data().toInt()); });
  }
}

void ApplyMenu(QMenu* menu, const shell::Menu& model) {
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(model.items.size()); ++i) {
    const shell::MenuItem& item = model.items[static_cast<std::size_t>(i)];
    if (item.separator()) continue;
    QAction* a = actions[i];
    if (const QString text = QString::fromStdString(item.text); a->text() != text) a->setText(text);
    a->setData(item.id);
    a->setChecked(item.checked);
    a->setEnabled(item.enabled);
  }
}

QAction* FindAction(const QMenu* menu, int id) {
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && a->data().toInt() == id) return a;
  return nullptr;
}

void AddWindowKeys(QWidget* window, const std::vector<shell::WindowKey>& keys,
                   const std::function<void(int)>& command) {
  for (const shell::WindowKey& k : keys) {
    auto* a = new QAction(window);
    QList<QKeySequence> sequences;
    for (const std::string& key : k.keys)
      sequences.push_back(QKeySequence(QString::fromStdString(key), QKeySequence::PortableText));
    a->setShortcuts(sequences);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setData(k.id);
    QObject::connect(a, &QAction::triggered, window, [command, id = k.id] { command(id); });
    window->addAction(a);
  }
}

}  // namespace ui
