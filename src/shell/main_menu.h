#ifndef KINSPAN_SHELL_MAIN_MENU_H_
#define KINSPAN_SHELL_MAIN_MENU_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/session.h"

namespace kinspan {

// The width of every item of the five-item main menus.
inline constexpr std::size_t kMainMenuItemWidth = 35;

// `text` blank-padded (or cut) to `width` characters.
std::string PaddedItem(std::string_view text, std::size_t width);

// The left column that centres a main menu under its title.
std::int16_t MainMenuLeft(std::string_view title);

// Draws the backdrop and one of the five-item main menus on it, at `top`,
// starting on item 1, and returns ShowWindow's result (1 to 5, or -1 for
// Esc). Leaves the items in session.menuItems.
std::int16_t ShowMainMenu(Session& session, std::string_view title, std::int16_t top,
                          std::initializer_list<std::string_view> items);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_MAIN_MENU_H_
