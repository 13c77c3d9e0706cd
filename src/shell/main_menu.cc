#include "shell/main_menu.h"

#include "shell/backdrop.h"

namespace kinspan {

std::string PaddedItem(std::string_view text, std::size_t width) {
  std::string item(text.substr(0, width));
  item.resize(width, ' ');
  return item;
}

std::int16_t MainMenuLeft(std::string_view title) {
  return static_cast<std::int16_t>(38 - static_cast<int>(title.size() / 2));
}

std::int16_t ShowMainMenu(Session& session, std::string_view title, std::int16_t top,
                          std::initializer_list<std::string_view> items) {
  session.menuItems.clear();
  for (std::string_view item : items)
    session.menuItems.push_back(PaddedItem(item, kMainMenuItemWidth));
  ShowTitleScreen(session.host.console);
  session.window.top = top;
  session.window.left = MainMenuLeft(title);
  session.window.selected = 1;
  ShowWindow(session.host.console, session.window, session.menuItems, title, session.footer);
  return session.window.selected;
}

}  // namespace kinspan
