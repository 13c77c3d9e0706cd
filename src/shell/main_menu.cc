/*
 * Builds the main menu screens: the items are padded and stored in the session, the backdrop is
 * drawn, a pending note goes on the message row, and the window then takes the choice. The shorter
 * ShowMainMenu only works out the left column and calls the longer one.
 */
#include "shell/main_menu.h"

#include "shell/backdrop.h"
#include "tui/message_row.h"

namespace kinspan {

std::string PaddedItem(std::string_view text, std::size_t width) {
  std::string item(text.substr(0, width));
  item.resize(width, ' ');
  return item;
}

std::int16_t MainMenuLeft(std::string_view title) {
  // A 36-character title gives 38 - 18 = 20. The size becomes an int before the subtraction, which
  // would otherwise be unsigned.
  return static_cast<std::int16_t>(38 - static_cast<int>(title.size() / 2));
}

std::int16_t ShowMainMenu(Session& session, std::string_view title, std::int16_t top,
                          std::initializer_list<std::string_view> items) {
  return ShowMainMenu(session, title, top, MainMenuLeft(title), items);
}

std::int16_t ShowMainMenu(Session& session, std::string_view title, std::int16_t top,
                          std::int16_t left, std::initializer_list<std::string_view> items) {
  session.menuItems.clear();
  for (std::string_view item : items)
    session.menuItems.push_back(PaddedItem(item, kMainMenuItemWidth));
  ShowTitleScreen(session.host.console);
  if (!session.menuNote.empty()) {
    // Shown with the menu, without waiting for a key.
    Console& console = session.host.console;
    SetColours(console, session.messageColours);
    console.Locate(kMessageRow, 1);
    console.Write(FitToRow(session.menuNote));
    SetColours(console, session.normalColours);
    // Emptied so that the note shows with one menu only.
    session.menuNote.clear();
  }
  session.window.top = top;
  session.window.left = left;
  session.window.selected = 1;
  ShowWindow(session.host.console, session.window, session.menuItems, title, session.footer);
  return session.window.selected;
}

}  // namespace kinspan
