#pragma once

namespace velto::ui {

// Lets assistive technology choose from every drop-down list: the list's
// entries are its children, and pressing one chooses it exactly as a click
// on it in the pop-up does. Installed once, by the first bound list.
void installListAccessibility();

}  // namespace velto::ui
