#pragma once

// Opens the drawing area's menu from the keyboard wherever the focus is: the
// Menu key (which Qt turns into a context-menu event for the focused control)
// and Shift+F10. The scroll bars would otherwise answer the Menu key with
// their own scrolling menu.

#include <functional>

class QMenu;
class QWidget;

// `open` opens the menu; the keys work anywhere in `window`, the Menu key
// on the bars of `panel` too.
void OpenMenuFromKeyboard(QWidget& window, const QWidget& panel, std::function<void()> open);

// Gives every entry of `menu` and of its submenus a letter accelerator,
// unique within its menu: the first free letter that starts a word of the
// entry, else its first free letter. Entries that have one keep it.
void GiveAccelerators(QMenu& menu);
